#pragma once
// TDialog: the object of a dialog that the platform's dialog manager builds from a template resource.
//
// The dialog manager creates the window and calls StdDlgProc for its first message; that call binds the
// window to the thread's creation dialog and subclasses it, so from then on every message reaches the
// object's tables first and only what they leave goes on to the manager (and back to DialogFunction).
// WM_INITDIALOG runs the set-up (EvInitDialog). The object gives the OK/Cancel protocol, the default
// button, and modal (the manager's dialog box) or modeless execution.

#include "core/window.h"

// Sent to the dialog with the init parameter and the template before its set-up; an answer below 0
// reports a failed initialisation of the template's data.
inline constexpr UINT WM_PERFORMDLGINIT = 0x7FF8;
// The help command of dialogs.
inline constexpr UINT CM_HELP = 20014;

class TDialog : public virtual TWindow {
public:
    TDialog(TWindow* parent, TResName templateName, TModule* module = nullptr);

    void MarkAsModal(bool modal);
    bool IsModal() const { return modal_; }
    const TResName& GetTemplate() const { return template_; }
    LPARAM GetInitParam() const { return initParam_; }
    void SetInitParam(LPARAM param) { initParam_ = param; }

    // The dialog manager's callback for every dialog of this framework.
    static INT_PTR StdDlgProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);

    virtual bool DialogFunction(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual bool EvInitDialog(HWND focus);
    virtual HWND DoCreate();
    // Pumps messages for `ms` milliseconds, answering -1 as soon as `test(data)` is negative; then
    // Execute().
    virtual int ExecuteOnTrigger(int ms, int (*test)(void*), void* data);
    virtual bool SaveData() { return true; }
    virtual void OnExitCancel() {}
    virtual void CmOk();
    virtual void CmCancel();

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    bool PreProcessMsg(MSG& msg) override;
    const char* GetClassName() override;
    void GetWindowClass(WNDCLASSA& wc) override;
    bool Create() override;
    int Execute() override;
    int DoExecute() override;
    void CloseWindow(int retVal = 0) override;
    void Destroy(int retVal = 0) override;
    void SetCaption(const char* title) override;

    // Dialog services
    void SetControlFocus(HWND control);
    void SetControlFocus(bool next);
    int GetDefaultId() const;
    void SetDefaultId(int id);
    void Reposition();
    LRESULT SendDlgItemMsg(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetMsgResult(LRESULT result);
    bool MapDialogRect(TRect& rect) const;

    // Handlers of the table.
    void EvClose();
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    void EvSetFont(HFONT font, bool redraw);
    LRESULT EvGetDefId();
    bool EvSetDefId(int id);
    void EvReposition();

protected:
    void SetupWindow() override;
    // Sends WM_PERFORMDLGINIT; true when the answer is 0 or more.
    bool PerformDlgInit();

private:
    void RegisterChildren();
    void CmOkRow() { CmOk(); }
    void CmCancelRow() { CmCancel(); }
    void CondemnWhenClosed();

    TResName template_;
    LPARAM initParam_ = 0;
    bool modal_ = false;
    bool inSetFont_ = false;
};
