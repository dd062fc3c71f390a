#include "studio_frame.h"

#include "studio_ids.h"

#include "base/file_selector.h"
#include "events/response_table.h"

#include <algorithm>
#include <string>

TStudioFrame::TStudioFrame(const char* title, TCommandJournal& journal, TModule* module)
    : TFrameWindow(nullptr, title, nullptr, false, module), product_(title ? title : ""), journal_(journal)
{
    // A fixed place and size, so that every run shows (and photographs) the same screen.
    Attr.X = 40;
    Attr.Y = 30;
    Attr.W = 900;
    Attr.H = 620;
    // The client covers the frame's whole client area: the frame never paints over it (nor its children).
    Attr.Style |= WS_CLIPCHILDREN;
    SetAcceleratorTable(MAKEINTRESOURCEA(IDA_STUDIO));
    view_ = new TWaveView(this, journal, module);
    SetClientWindow(view_);
    toolBar_ = new TStudioToolBar(this, module);
    statusBar_ = new TStudioStatusBar(this, module);
}

void TStudioFrame::SetupWindow()
{
    if (TModule* module = GetModule()) menu_.SetMenuDescr(TMenuDescr(*module, IDM_STUDIO), Handle, true);
    TFrameWindow::SetupWindow();
    ShowTakeInCaption();
    if (TModule* module = GetModule()) statusBar_->SetText(module->LoadString(IDS_READY).c_str());
    PlaceBars();
}

void TStudioFrame::ShowTakeInCaption() { SetCaption((view_->Take().Name() + " - " + product_).c_str()); }

bool TStudioFrame::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TStudioFrame;
    static constexpr auto table = ResponseTable<T>(
        Command<CM_FILENEW, &T::CmFileNew>,
        Command<CM_FILEOPEN, &T::CmFileOpen>,
        Command<CM_GOTOPOSITION, &T::CmGotoPosition>,
        Command<CM_TAKETOOLS, &T::CmTakeTools>,
        CommandEnable<CM_TAKETOOLS, &T::CeTakeTools>,
        Command<CM_PREFERENCES, &T::CmPreferences>,
        Message<WM_COPYDATA, Crack::CopyData, &T::EvCopyData>,
        Message<WM_SIZE, Crack::WParamPointL, &T::EvSize>,
        Message<WM_MENUSELECT, Crack::WParamLParam, &T::EvMenuSelect>,
        // Menu commands match rows exactly: one row per button and per recent take.
        Command<CM_GADGET_PLAY, &T::CmGadgetTransport>,
        Command<CM_GADGET_STOP, &T::CmGadgetTransport>,
        Command<CM_GADGET_RECORD, &T::CmGadgetTransport>,
        Command<CM_RECENT_TAKE_FIRST, &T::CmRecentTake>,
        Command<CM_RECENT_TAKE_FIRST + 1, &T::CmRecentTake>,
        Command<CM_RECENT_TAKE_FIRST + 2, &T::CmRecentTake>);
    return SearchTables<T, TFrameWindow>(this, table, info, match);
}

LRESULT TStudioFrame::EvCommand(UINT id, HWND control, UINT notifyCode)
{
    // A menu or accelerator command goes to the client window first when it handles it, as enabling already
    // asks the focused client first: the view owns the display commands of both the menu bar and its own
    // context menu. (The frame family's command-target routing will take this over.)
    if (!control && view_->Handle) {
        TEventInfo info(0, id);
        if (view_->Find(info)) return view_->HandleMessage(WM_COMMAND, MAKEWPARAM(id, notifyCode), 0);
    }
    return TFrameWindow::EvCommand(id, control, notifyCode);
}

void TStudioFrame::CmFileNew()
{
    view_->SetTake(TTake("Untitled " + std::to_string(++untitled_) + ".wav", TTakeRecipe::Tone));
    ShowTakeInCaption();
    journal_.Record("frame", CM_FILENEW, "new take: " + view_->Take().Name());
}

void TStudioFrame::CmFileOpen()
{
    // The file dialog of the dialog layer, through the base library's selector, in the sample folder.
    if (!samples_.Ensure()) {
        journal_.Record("frame", CM_FILEOPEN, "no sample folder");
        return;
    }
    TFileSelector selector(TFileSelector::OpenMode, Handle);
    selector.SetFilters({{"Takes (*.wav)", "*.wav", "takes"}, {"All files (*.*)", "*.*", "all"}});
    selector.SetFolder(samples_.Name());
    selector.SetDefaultExtension("wav");
    selector.SetCaption("Open Take");
    if (!selector.Select()) {
        journal_.Record("frame", CM_FILEOPEN, "open cancelled");
        return;
    }
    view_->SetTake(TSampleFolder::TakeFor(selector.GetSelection().front()));
    ShowTakeInCaption();
    journal_.Record("frame", CM_FILEOPEN, "opened " + view_->Take().Name());
}

void TStudioFrame::CmGotoPosition()
{
    const auto [from, to] = view_->Selection();
    TGotoPosition position{from, positionUnit_};
    const INT_PTR answer = RunGotoPositionDialog(GetModule() ? GetModule()->GetHandle() : nullptr, Handle, position);
    if (answer == IDOK) {
        // The selection moves to start at the position, keeping its length as far as the take allows.
        view_->Select(position.Seconds, position.Seconds + (to - from), nullptr);
        position.Seconds = view_->Selection().first;
        positionUnit_ = position.Unit;
        journal_.Record("frame", CM_GOTOPOSITION, "position " + PositionText(position.Seconds, positionUnit_));
    } else {
        journal_.Record("frame", CM_GOTOPOSITION, answer == IDCANCEL ? "go to cancelled" : "go to failed");
    }
}

void TStudioFrame::CmTakeTools()
{
    if (menu_.IsMerged()) {
        menu_.RestoreMenu(Handle);
        journal_.Record("frame", CM_TAKETOOLS, "take tools hidden");
        return;
    }
    TModule* module = GetModule();
    const bool shown = module && menu_.MergeMenu(TMenuDescr(*module, IDM_TAKE_TOOLS), Handle, true);
    journal_.Record("frame", CM_TAKETOOLS, shown ? "take tools shown" : "take tools failed");
}

void TStudioFrame::CeTakeTools(TCommandEnabler& enabler) { enabler.SetCheck(menu_.IsMerged()); }

void TStudioFrame::CmPreferences()
{
    TPreferencesDialog dialog(this, settings_, preferencesFile_, GetModule());
    const int answer = dialog.Execute();
    journal_.Record("frame", CM_PREFERENCES, answer == IDOK ? "preferences: scroll " +
                    std::string(settings_.ScrollWhilePlaying ? "on" : "off") + ", colour " + settings_.PeakColour :
                    "preferences cancelled");
}

void TStudioFrame::EvCopyData(HWND, COPYDATASTRUCT& data)
{
    // A second start of the program handed its command line over; it is only shown, never run.
    std::string line;
    if (data.lpData && data.cbData) {
        const char* text = static_cast<const char*>(data.lpData);
        line.assign(text, text + data.cbData);
        if (const auto end = line.find('\0'); end != std::string::npos) line.resize(end);
    }
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    journal_.Record("frame", 0, "second start: " + line);
}

// The bars of gadgets, placed by hand until the decorated frame places its decorations.

void TStudioFrame::EvSize(UINT sizeType, TSize size)
{
    TFrameWindow::EvSize(sizeType, size);
    PlaceBars();
    // The status bar's grip goes while the frame is maximized.
    if (statusBar_->Handle) ::SendMessageA(statusBar_->Handle, TStatusBar::FrameSizeMessage, sizeType, 0);
}

void TStudioFrame::PlaceBars()
{
    if (!Handle || !toolBar_->Handle || !statusBar_->Handle || !view_->Handle) return;
    RECT client;
    ::GetClientRect(Handle, &client);
    const int top = toolBar_->Attr.H, bottom = statusBar_->Attr.H;
    ::MoveWindow(toolBar_->Handle, 0, 0, client.right, top, TRUE);
    ::MoveWindow(statusBar_->Handle, 0, client.bottom - bottom, client.right, bottom, TRUE);
    ::MoveWindow(view_->Handle, 0, top, client.right, std::max(0, int(client.bottom) - top - bottom), TRUE);
}

void TStudioFrame::EvMenuSelect(WPARAM itemAndFlags, LPARAM menu)
{
    // A tool bar button under the pointer names its command; the menu closing (or the pointer leaving)
    // clears the hint.
    if (!menu && HIWORD(itemAndFlags) == 0xFFFF) {
        statusBar_->SetHintText(nullptr);
    } else if (!menu) {
        const std::string hint = TStudioToolBar::HintOf(LOWORD(itemAndFlags));
        statusBar_->SetHintText(hint.empty() ? nullptr : hint.c_str());
    }
    DefaultProcessing();
}

void TStudioFrame::EvCommandEnable(TCommandEnabler& enabler)
{
    // The bars ask the frame: the view decides its display commands (Zoom In, Zoom Out) as for the menus.
    if (view_->Handle) {
        view_->EvCommandEnable(enabler);
        if (enabler.GetHandled()) return;
    }
    TFrameWindow::EvCommandEnable(enabler);
}

void TStudioFrame::CmGadgetTransport(UINT id)
{
    const char* what = id == CM_GADGET_PLAY ? "play" : id == CM_GADGET_STOP ? "stop" : "record";
    statusBar_->SetText((std::string(id == CM_GADGET_STOP ? "Stopped" : id == CM_GADGET_PLAY ? "Playing" : "Recording") +
                         " " + view_->Take().Name()).c_str());
    journal_.Record("frame", id, std::string("tool bar ") + what);
}

void TStudioFrame::CmRecentTake(UINT id)
{
    view_->SetTake(TTake::Demo(int(id - CM_RECENT_TAKE_FIRST)));
    ShowTakeInCaption();
    journal_.Record("frame", id, "recent take " + view_->Take().Name());
}
