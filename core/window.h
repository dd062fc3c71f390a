#pragma once
// TWindow: the object behind a window handle.
//
// A window object holds its creation attributes, binds itself to its handle through its own window
// procedure (an instance thunk of the platform), and receives every message of that handle: the message is
// looked up in the object's response tables, through a per-thread cache, and what no table handles goes to
// the handle's previous procedure or the system default. Children form a ring; creation and destruction
// run SetupWindow and CleanupWindow in a fixed order. The object outlives its handle: after WM_NCDESTROY it
// stays, with a null Handle, until its owner, its parent or the application's deferred deletion deletes it.

#include "base/config.h"
#include "base/file_name.h"
#include "base/geometry.h"
#include "base/module.h"
#include "events/command_enabler.h"
#include "events/event_handler.h"
#include "events/message_crackers.h"
#include "core/mouse_action.h"
#include "core/res_name.h"
#include "core/window_parts.h"
#include "graphics/color.h"
#include "platform/windows/thunk.h"
#include "platform/win32.h"

#include <memory>
#include <string>

class TApplication;
class TCaptionButton;
class TDC;
class TPopupMenu;
class TPopupInitializer;
class TThreadState;
class TWindowPlacement;

// The creation attributes of a window.
struct TWindowAttr {
    DWORD Style = WS_CHILD | WS_VISIBLE;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, W = 0, H = 0;
    TResName Menu;          // resource name of the menu, none by default
    UINT_PTR Id = 0;        // child identifier (or menu handle)
    LPVOID Param = nullptr; // creation parameter
    TResName AccelTable;    // resource name of the accelerator table
};

// Window flags (SetFlag, ClearFlag, IsFlagSet).
enum TWindowFlag : DWORD {
    wfAlias = 0x1,
    wfAutoCreate = 0x2,
    wfFromResource = 0x4,
    wfMainWindow = 0x10,
    wfPredefinedClass = 0x40,
    wfTransfer = 0x80,
    wfDetached = 0x400,
    wfToolTipNotOwned = 0x1000,
    wfProxy = 0x2000,
    wfFocusOnButtonDown = 0x4000,
    wfFixedWidth = 0x8000,
    wfFixedHeight = 0x10000,
    wfTracksClientMinimum = 0x20000,  // a frame whose client's sizer sets the frame's least tracking size
    wfFillsParent = 0x40000,  // a pane that fills its parent: sizes with it when that can be resized
    wfFolding = 0x80000,
    wfNeverFoldable = 0x200000,
    // Dialogs: size and position are neither saved nor loaded with the configuration. (Bit 18, which
    // dialogs of the original layout used for this, is wfFillsParent here.)
    wfNoSavedPlacement = 0x400000,
    wfNoMinTrackSize = 0x100000,        // dialogs: WM_GETMINMAXINFO leaves the sizer's minimum out
    wfNoCaptionFold = 0x800000,         // dialogs: a full caption does not make the dialog foldable
    wfPaintedOnBackground = 0x1000000,  // a child that a dialog's background erase paints under
    wfIgnoreContextMenu = 0x2000000,
    wfProportionalSizing = 1u << 27,
    wfClientMoves = 1u << 28,
    wfKeepHidden = 1u << 29,
};

// State flags (SetStateFlag ...).
enum TWindowState : DWORD {
    wsShowChildToolTips = 0x1,
    wsMouseActions = 0x2,
    wsSetupDone = 0x4,
    wsBeingDeleted = 0x8,
    wsCondemned = 0x10,
    wsModal = 0x20,
    wsDeleteOnClose = 0x40,
    wsStopPreTranslate = 0x80,
};

// Internal flags (SetIntFlag ...).
enum TWindowIntFlag : DWORD {
    wifFirstSized = 0x1,
    wifUserEvent = 0x2,
    wifFolded = 0x4,
    wifTrackingLeave = 0x10,
};

// The direction of a data transfer between a window's controls and its transfer buffer.
enum TTransferDirection : int {
    TransferGetData = 0,   // from the controls into the buffer
    TransferSetData = 1,   // from the buffer into the controls
    TransferSizeData = 2,  // only the size the buffer needs
};

enum class TSetupState { None = 0, SetupInProgress = 1, SetupDone = 2, CleanupInProgress = 3, CleanupDone = 4 };

// The answer of a hit test on the fold button of the caption.
inline constexpr LRESULT HTFOLDBUTTON = 10000;

// What a WM_CTLCOLOR row's handler receives: the per-type colour messages (WM_CTLCOLORBTN ...) are looked
// up as WM_CTLCOLOR with the control and its type in this record.
struct TCtlColorRequest {
    HWND Child;
    UINT Type;  // the message's offset from WM_CTLCOLORMSGBOX
};

namespace Crack {
// WM_CTLCOLOR: the DC, the control and the control type.
struct CtlColor {
    static auto Args(WPARAM w, LPARAM l)
    {
        const auto* request = reinterpret_cast<const TCtlColorRequest*>(l);
        return std::tuple(Whole(w), Whole(std::uintptr_t(request ? request->Child : nullptr)),
                          Number{request ? request->Type : 0u});
    }
};
}  // namespace Crack

// The response table message that asks a window for its object (registered per process, see
// GetWindowPtrMessage).
UINT GetWindowPtrMessage();

class TWindow : public virtual TEventHandler {
public:
    TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
    // An object for an existing handle: the handle is subclassed and its attributes read back.
    explicit TWindow(HWND handle, TModule* module = nullptr);
    ~TWindow() override;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Binds to a handle without subclassing it and without ever destroying it.
    void InitAsProxy(HWND handle);

    // Creation
    virtual bool Register();
    virtual bool CreateAt(const TWindowPlacement* placement);
    virtual bool Create();
    virtual HWND PerformCreate(UINT_PTR menuOrId);
    virtual void Destroy(int retVal = 0);
    virtual int Execute();
    virtual int DoExecute();
    virtual void CloseWindow(int retVal = 0);
    void ShutDownWindow(int retVal = 0);
    void DetachHandle();
    void CreateChildren();
    void AssignZOrder();
    virtual const char* GetClassName();
    virtual void GetWindowClass(WNDCLASSA& wc);

    // Messages
    LRESULT ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT Dispatch(TEventInfo& info, WPARAM wParam, LPARAM lParam);
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT EvCommand(UINT id, HWND control, UINT notifyCode);
    virtual LRESULT EvNotify(UINT id, NMHDR& header);
    virtual void EvCommandEnable(TCommandEnabler& enabler);
    void RouteCommandEnable(HWND target, TCommandEnabler& enabler);
    LRESULT DefaultProcessing();
    LRESULT ForwardMessage(bool send = true);
    LRESULT ForwardMessage(HWND target, bool send = true);
    void ChildBroadcastMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual bool PreProcessMsg(MSG& msg);
    virtual void OnIdle();

    // The object bound to a handle of this process, or null.
    static TWindow* GetWindowPtr(HWND handle, const TApplication* application);
    TWindow* GetWindowPtr(HWND handle) const { return GetWindowPtr(handle, Application); }
    // What an object's thunk calls: the object's ReceiveMessage (the handle is the object's own).
    static LRESULT StdWndProc(void* object, HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);
    // The thread's procedure for classes registered by the framework.
    static LRESULT InitWndProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);
    void SubclassWindowFunction();
    WNDPROC GetThunk() const { return thunk_ ? thunk_->Proc() : nullptr; }

    // Children
    void AddChild(TWindow* child);
    virtual void RemoveChild(TWindow* child);
    virtual void SetParent(TWindow* newParent);
    TWindow* GetParentObject() const { return Parent; }
    HWND GetParentHandle() const { return Parent ? Parent->Handle : nullptr; }
    int NumChildren() const;
    int IndexOf(const TWindow* child) const;
    TWindow* At(int index) const;
    TWindow* GetFirstChild() const { return ChildList ? ChildList->SiblingList : nullptr; }
    TWindow* GetLastChild() const { return ChildList; }
    TWindow* Next() const { return SiblingList; }
    TWindow* Previous() const;
    TWindow* ChildWithId(UINT_PTR id) const;
    // Visits the children from the first; a callback may remove the child it is given.
    template <class F>
    void ForEach(F&& action) const
    {
        if (!ChildList) return;
        TWindow* child = ChildList->SiblingList;
        TWindow* last = ChildList;
        for (;;) {
            TWindow* next = child->SiblingList;
            const bool wasLast = child == last;
            action(*child);
            if (wasLast || !ChildList) break;
            last = ChildList;  // the walk ends after the ring's last child at that moment
            child = next;
        }
    }
    template <class F>
    TWindow* FirstThat(F&& test) const
    {
        TWindow* found = nullptr;
        ForEach([&](TWindow& child) {
            if (!found && test(child)) found = &child;
        });
        return found;
    }

    // Lifecycle state
    TSetupState GetSetupState() const { return SetupState; }
    bool IsSetupInProgress() const { return SetupState == TSetupState::SetupInProgress; }
    bool IsSetupDone() const { return SetupState >= TSetupState::SetupDone; }
    bool IsSetupCleanupContext() const { return SetupState != TSetupState::SetupDone; }
    bool IsCleanupInProgress() const { return SetupState == TSetupState::CleanupInProgress; }
    bool IsCleanupDone() const { return SetupState == TSetupState::CleanupDone; }
    virtual bool CanClose();

    // Flags
    void SetFlag(DWORD mask) { Flags |= mask; }
    void ClearFlag(DWORD mask) { Flags &= ~mask; }
    bool IsFlagSet(DWORD mask) const { return (Flags & mask) != 0; }
    void SetStateFlag(DWORD mask) { StateFlags |= mask; }
    void ClearStateFlag(DWORD mask) { StateFlags &= ~mask; }
    bool IsStateFlagSet(DWORD mask) const { return (StateFlags & mask) != 0; }
    void SetIntFlag(DWORD mask) { IntFlags |= mask; }
    void ClearIntFlag(DWORD mask) { IntFlags &= ~mask; }
    bool IsIntFlagSet(DWORD mask) const { return (IntFlags & mask) != 0; }
    void EnableAutoCreate() { SetFlag(wfAutoCreate); }
    void DisableAutoCreate() { ClearFlag(wfAutoCreate); }
    void EnableTransfer() { SetFlag(wfTransfer); }
    void DisableTransfer() { ClearFlag(wfTransfer); }
    void DoMouseAction(bool on = true) { on ? SetStateFlag(wsMouseActions) : ClearStateFlag(wsMouseActions); }
    bool ShouldHandleMouseAction() const { return IsStateFlagSet(wsMouseActions); }
    bool ExistMouseAction() const { return MouseAction != nullptr; }
    bool ExistUserEvent() const { return IsIntFlagSet(wifUserEvent); }
    void ClearUserEvent() { ClearIntFlag(wifUserEvent); }
    void NotifyUserEvent();

    // Text and attributes
    const char* GetTitle() const { return Title.Text(); }
    bool HasTextTitle() const { return Title.IsText(); }
    virtual void SetCaption(const char* title);
    virtual void SetDocTitle(const char* docName, int index);
    void GetWindowTextTitle();
    void GetHWndState(bool force = false);
    virtual void SetWindowText(const char* text);
    virtual bool ShowWindow(int cmdShow);
    virtual bool EnableWindow(bool enable);
    virtual HWND SetFocus();
    void SetBkgndColor(const TColor& color) { BkgndColor = color; }
    const TColor& GetBkgndColor() const { return BkgndColor; }
    void SetBackgroundIndex(int slot) { BackgroundIndex = slot; }
    int GetBackgroundIndex() const { return BackgroundIndex; }
    void SetAcceleratorTable(LPCSTR name);
    void LoadAcceleratorTable();
    UINT GetUniqueId() const { return UniqueId; }
    TApplication* GetApplication() const { return Application; }
    TModule* GetModule() const { return LocalizedRsc; }
    void SetIdentity(const char* identity) { Identity = identity; }
    const char* GetIdentity() const { return Identity; }
    void SetZOrder(WORD z) { ZOrder = z; }
    WORD GetZOrder() const { return ZOrder; }

    // Placement
    void SetWindowPlacement(const TWindowPlacement* placement);

    // Configuration
    virtual bool GetConfigFileName(TFileName& name);
    virtual void OnLoadConfig(TConfig& config, long version);
    virtual void OnSaveConfig(TConfig& config, long version);

    // Folding to the caption
    void SetCanBeFold();
    virtual void Fold();
    virtual bool IsFolded() const { return unfoldedHeight_ != 0; }
    int GetUnfoldedHeight() const { return unfoldedHeight_; }
    int GetCaptionHeight() const;

    // Tool tips and context menu
    void SetToolTip(const char* text, bool notOwned = false);
    void SetToolTip(UINT stringId);
    const char* GetToolTip() const { return ToolTip.empty() ? nullptr : ToolTip.c_str(); }
    TPopupMenu* AssignContextMenu(TPopupMenu* menu, bool deleteOld = true);
    TPopupMenu* GetContextMenu() const { return ContextMenu.get(); }

    // Collaborators
    void SetScroller(std::unique_ptr<TScrollerBase> scroller);
    TScrollerBase* GetScroller() const { return Scroller.get(); }
    void SetSizer(std::unique_ptr<TSizer> sizer) { Sizer = std::move(sizer); }
    TSizer* GetSizer() const { return Sizer.get(); }

    // Sizing tags: the size hints of the children, kept in this window's sizer (created at the first hint).
    void SetSizeHint(int id, const char* rules, int order = 0);
    void CopySizeHint(HWND from, HWND to);
    bool RemoveSizeHint(HWND control, int id);
    bool UpdateSizer(HWND oldHandle, HWND newHandle);
    bool UpdateSizeHint(int id, const TRect& start);
    void SetSizerExtraMargin(const TSize& margin);
    void AutoSize(int order = -1);
    void AutoSize(const TSize& clientSize, int order);
    TMouseAction* GetMouseAction() const { return MouseAction.get(); }
    void DeleteMouseAction();
    void SetCapture();
    // Hides the thread's drag image, forgets the capture window and releases the capture.
    static void ReleaseCapture();
    // A press or release of Shift, Ctrl, Alt or Space, for the thread's capture window, else the window
    // holding the capture, else the window under the pointer: its OnModifierKey answer is carried out
    // (1 a WM_MOUSEMOVE at the pointer, 2 a WM_SETCURSOR). Called by the key pre-translation of the
    // document services. Returns the answer, or -1 when no window of this thread is there.
    static int SendModifierKey(bool down, int virtualKey);

    // Virtual operations that derived windows refine; the base versions do nothing or answer no.
    // Around each step of a scroll bar's automatic scrolling, with the cursor in client coordinates.
    virtual void OnPreAutoScroll(const TPoint&) {}
    virtual void OnPostAutoScroll(const TPoint&) {}
    virtual bool HasTheFocus() const;
    virtual bool HasFocusPriorityFor(HWND) { return false; }
    virtual void NotifyChildHasLostFocus(TWindow*) {}
    virtual bool AcceptHotKeyCommand(UINT) { return false; }
    virtual bool HoldFocusHWnd(HWND /*losing*/, HWND /*gaining*/) { return false; }
    virtual void Paint(TDC& dc, bool erase, TRect& rect, void* param);
    virtual bool Transfer(void* buffer, int direction);
    virtual void TransferData(int direction);
    virtual bool OnNewControlSelection(TWindow*) { return false; }
    virtual bool OnNewControlValue(TWindow*) { return false; }
    virtual bool OnNewControlString(TWindow*) { return false; }
    virtual void OnControlFocusLost(TWindow*) {}
    virtual void OnControlMessage(TWindow*, UINT) {}
    virtual bool OnHelp(HELPINFO*) { return false; }
    virtual void UpdateControls() {}
    virtual bool ShouldDisableOnModalDialog() const { return true; }
    virtual bool CanHandleKeyCommand(UINT) { return false; }
    // The size against which a sizer measures growth: the current client or window size.
    virtual TSize GetOriginalSize(bool client) const;
    // With a mouse action: the action's Shift and Ctrl bits follow the keys and the action answers.
    virtual int OnModifierKey(bool down, int virtualKey);
    virtual void OnFirstTimeSized() {}
    virtual bool OnEraseBkgnd(HDC dc);
    virtual TMouseAction* OnStartMouseAction(EMouseButton, unsigned /*modKeys*/, const TPoint&) { return nullptr; }
    virtual void OnPreDeleteMouseAction(TMouseAction&) {}

    // Response table of every window.
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;

    // Handlers of the table.
    bool EvSetCursor(HWND hwnd, UINT hitTest, UINT mouseMsg);
    void EvCaptureChanged(HWND newCapture);
    void EvMouseMove(UINT modKeys, TPoint point);
    void EvMouseLeave();
    void EvLButtonDown(UINT modKeys, TPoint point);
    void EvRButtonDown(UINT modKeys, TPoint point);
    void EvMButtonDown(UINT modKeys, TPoint point);
    void EvLButtonUp(UINT modKeys, TPoint point);
    void EvRButtonUp(UINT modKeys, TPoint point);
    void EvMButtonUp(UINT modKeys, TPoint point);
    void EvLButtonDblClk(UINT modKeys, TPoint point);
    void EvRButtonDblClk(UINT modKeys, TPoint point);
    void EvMButtonDblClk(UINT modKeys, TPoint point);
    void EvEnterSizeMove();
    void EvExitSizeMove();
    void EvSize(UINT sizeType, TSize size);
    void EvMove(TPoint clientOrigin);
    LRESULT EvCompareItem(UINT ctrlId, COMPAREITEMSTRUCT& item);
    void EvDeleteItem(UINT ctrlId, DELETEITEMSTRUCT& item);
    void EvDrawItem(UINT ctrlId, DRAWITEMSTRUCT& item);
    void EvMeasureItem(UINT ctrlId, MEASUREITEMSTRUCT& item);
    void EvVScroll(UINT code, UINT thumbPos, HWND scrollBar);
    void EvHScroll(UINT code, UINT thumbPos, HWND scrollBar);
    void EvChildInvalid(HWND child);
    bool EvEraseBkgnd(HDC dc);
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    LRESULT EvWin32CtlColor(HDC dc, HWND child);
    void EvPaint();
    void EvKillFocus(HWND gaining);
    LRESULT EvCreate(CREATESTRUCTA& cs);
    void EvClose();
    void EvDestroy();
    void EvNCDestroy();
    bool EvQueryEndSession();
    void EvEndSession(bool ending);
    void EvSysColorChange();
    void EvInitMenuPopup(HMENU popup, UINT index, bool sysMenu);
    void EvUninitMenuPopup(HMENU popup);
    void EvContextMenu(HWND child, TPoint screen);
    void EvEnterIdle(UINT source, HWND window);
    void EvEnterMenuLoop(bool trackPopup);
    void EvWindowPosChanging(WINDOWPOS& pos);
    void EvNCLButtonDown(UINT hitTest, TPoint screen);
    UINT EvNCHitTest(TPoint screen);
    bool EvSetText(const char* text);
    bool EvNCActivate(bool active);
    void EvNCPaint(HRGN update);

    HWND Handle = nullptr;
    TWindowAttr Attr;

protected:
    // For classes that derive from TWindow virtually: the most derived class may leave the window part
    // to this constructor, so every constructor of a window class calls one of the Init below, and only
    // the first call on an object does anything. Defined out of line: its members' cleanup needs classes
    // that this header only declares.
    TWindow();
    void Init(TWindow* parent, const char* title, TModule* module);
    void Init(HWND handle, TModule* module);

    virtual void SetupWindow();
    virtual void CleanupWindow();

    // Parses the sizing tag of every descendant, recording each control's rectangle at once.
    void ParseSizingTags();
    // Parses one control's tag into its parent's sizer (recordNow in lParam); an enumeration callback
    // that always answers 1.
    static BOOL ParseSizingTag(HWND control, LPARAM recordNow);
    // The window's sizer, made at the first call; null while no sizer implementation is registered.
    TSizer* EnsureSizer();

    TResName Title;
    TWindow* Parent = nullptr;
    WNDPROC DefaultProc = nullptr;
    std::unique_ptr<TScrollerBase> Scroller;
    std::unique_ptr<TMouseAction> MouseAction;
    DWORD StateFlags = 0;
    int BackgroundIndex = -1;
    std::string ToolTip;
    const TWindowPlacement* Placement = nullptr;
    const char* Identity = nullptr;
    std::unique_ptr<TSizer> Sizer;
    void* TransferBuffer = nullptr;
    DWORD IntFlags = 0;
    BYTE RedrawStops = 0;
    HACCEL HAccel = nullptr;
    TColor BkgndColor = TColor::None;
    std::unique_ptr<TPopupMenu> ContextMenu;
    std::unique_ptr<TPopupInitializer> PopupInit;  // pop-ups of this window open now, made on first use
    TSetupState SetupState = TSetupState::None;
    std::unique_ptr<TCaptionButton> CaptionButton;
    TApplication* Application = nullptr;
    TModule* LocalizedRsc = nullptr;  // this and CommonRsc are never null once the window is initialised
    TModule* CommonRsc = nullptr;
    DWORD Flags = 0;
    WORD ZOrder = 0;
    TWindow* ChildList = nullptr;
    TWindow* SiblingList = nullptr;
    UINT UniqueId = 0;

private:
    friend class TApplication;
    friend class TStopRedraw;
    friend class TMouseAction;
    friend class TMouseActionDriver;

    void CommonInit(TWindow* parent, TModule* module, bool proxy);
    LRESULT HandleMessageOn(TThreadState& state, UINT msg, WPARAM wParam, LPARAM lParam);
    void SetUniqueId();
    LRESULT NoHandler(UINT msg, WPARAM wParam, LPARAM lParam);
    [[gnu::noinline]] LRESULT RouteMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    [[gnu::noinline]] LRESULT SearchAndDispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    void PressButton(EMouseButton button, UINT modKeys, const TPoint& point, bool doubleClick);
    void ReleaseButton(EMouseButton button, UINT modKeys, const TPoint& point);
    void ShowChildToolTip();
    void ShowOwnToolTip();
    LRESULT ForwardToControl(HWND control);
    void ScrollRequest(bool vertical, UINT code, UINT thumbPos, HWND scrollBar);
    void RestorePreviousProcedure();

    std::unique_ptr<kxp::InstanceThunk> thunk_;
    std::string className_;
    struct TBrushDeleter {
        void operator()(HBRUSH brush) const { ::DeleteObject(brush); }
    };
    std::unique_ptr<std::remove_pointer_t<HBRUSH>, TBrushDeleter> ctlBrush_;  // answer to WM_CTLCOLOR
    COLORREF ctlBrushColor_ = 0;
    bool initialised_ = false;
    int unfoldedHeight_ = 0;
};

// The object of a handle of this process that this library created or subclassed, or null.
TWindow* GetWindowPtr(HWND handle, const TApplication* application = nullptr);

// Test seams of the dispatch cache and the unique-id counter.
namespace TWindowTesting {
// Sets the process-wide counter so that the next window gets `next`.
void SetNextUniqueId(UINT next);
bool IsDispatchCacheOn();
// Switches the calling thread's cache on (and every thread's back on after a wrap) or off; either way it
// starts empty.
void SetDispatchCacheOn(bool on);
// How many table searches the calling thread's window procedures made (cache misses included).
unsigned long TableSearches();
}  // namespace TWindowTesting
