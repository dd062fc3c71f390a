#include "studio_frame.h"

#include "studio_ids.h"

#include "base/file_selector.h"
#include "events/response_table.h"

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
}

void TStudioFrame::SetupWindow()
{
    if (TModule* module = GetModule()) menu_.SetMenuDescr(TMenuDescr(*module, IDM_STUDIO), Handle, true);
    TFrameWindow::SetupWindow();
    ShowTakeInCaption();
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
        Message<WM_COPYDATA, Crack::CopyData, &T::EvCopyData>);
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
