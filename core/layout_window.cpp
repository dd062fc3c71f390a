/*
 * Solves each child's four constraints as linear equations in 16.16 fixed point and moves the
 * children. Layout measures the font and sets the client-area variables. Only after a change of
 * metrics does it rebuild: BuildConstraints gives each edge either a value now or an equation from
 * BuildEquation, SolveCentreAndSize merges a centre with a size, and BuildPlan orders the
 * equations so that each follows its inputs. ExecutePlan then evaluates the plan, and MoveChildren
 * applies the edges. SetChildLayoutMetrics and RemoveChildLayoutMetrics empty the plan and mark it
 * for rebuilding.
 */
#include "core/layout_window.h"

#include "core/window_exception.h"
#include "events/framework_strings.h"
#include "events/response_table.h"

#include <algorithm>

namespace {

constexpr std::int64_t kOne = 65536;  // 1.0 in 16.16

// Where a child is now, in the layout window's client coordinates (its creation attributes until it has
// a handle).
struct TChildGeometry {
    int X, Y, W, H;
};

TChildGeometry CurrentGeometry(const TWindow& layout, const TWindow& child)
{
    // Without both handles, the creation attributes give the geometry.
    if (!child.Handle || !layout.Handle) return {child.Attr.X, child.Attr.Y, child.Attr.W, child.Attr.H};
    RECT r{};
    ::GetWindowRect(child.Handle, &r);
    ::MapWindowPoints(nullptr, layout.Handle, reinterpret_cast<POINT*>(&r), 2);
    // A rect from (10,20) to (60,40) gives W 50 and H 20.
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

bool TLayoutEquation::TakesInput(const TLayoutVariable* var) const
{
    return std::any_of(Inputs.begin(), Inputs.end(), [&](const TInput& in) { return in.Var == var; });
}

std::int64_t TLayoutEquation::CoeffOf(const TLayoutVariable* var) const
{
    for (const TInput& in : Inputs)
        if (in.Var == var) return in.Coeff;
    return 0;
}

void TLayoutEquation::AddInput(TLayoutVariable* var, std::int64_t coeff)
{
    // Adding a variable twice sums its coefficients, so each variable appears once and CoeffOf
    // finds its whole coefficient.
    for (TInput& in : Inputs)
        if (in.Var == var) {
            in.Coeff += coeff;
            return;
        }
    Inputs.push_back(TInput{var, coeff});
}

void TLayoutEquation::RemoveInput(const TLayoutVariable* var)
{
    std::erase_if(Inputs, [&](const TInput& in) { return in.Var == var; });
}

TLayoutWindow::TLayoutWindow(TWindow* parent, const char* title, TModule* module) : TWindow(parent, title, module)
{
    Init(parent, title, module);
    // The client-area edges get their values from SetOwnVariables and never from an equation, so
    // BuildPlan treats them as known from the start.
    for (TLayoutVariable& v : own_) v.Resolved = true;
}

TLayoutWindow::~TLayoutWindow() = default;

TChildMetrics* TLayoutWindow::FindMetrics(const TWindow* child) const
{
    for (const auto& m : children_)
        if (m->Child == child) return m.get();
    return nullptr;
}

void TLayoutWindow::SetChildLayoutMetrics(TWindow& child, const TLayoutMetrics& metrics)
{
    // Any change throws away the plan, and Layout rebuilds every child's equations on its next
    // run.
    constraintsChanged_ = true;
    plan_.clear();
    pending_.clear();
    if (TChildMetrics* existing = FindMetrics(&child)) {
        existing->Metrics = metrics;
        existing->Equations.clear();
        existing->GeneratedConstraints = false;
        return;
    }
    // New children go to the front, which keeps children_ newest first.
    children_.insert(children_.begin(), std::make_unique<TChildMetrics>(child, metrics));
    ++NumChildMetrics;
}

bool TLayoutWindow::GetChildLayoutMetrics(const TWindow& child, TLayoutMetrics& metrics) const
{
    const TChildMetrics* m = FindMetrics(&child);
    if (m) metrics = m->Metrics;
    return m != nullptr;
}

bool TLayoutWindow::RemoveChildLayoutMetrics(const TWindow& child)
{
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& m) { return m->Child == &child; });
    if (it == children_.end()) return false;
    // The removed metrics stay alive until the redirects below have read them.
    std::unique_ptr<TChildMetrics> removed = std::move(*it);
    children_.erase(it);
    --NumChildMetrics;
    constraintsChanged_ = true;
    plan_.clear();
    pending_.clear();

    // Relations to the removed child pass on to what the removed child related to, so that the others
    // keep their shape; on the layout window the edge comes along too.
    const TLayoutMetrics& gone = removed->Metrics;
    auto redirect = [](TLayoutConstraint& c, const TLayoutConstraint& from) {
        c.RelWin = from.RelWin;
        if (!from.RelWin) c.OtherEdge = from.OtherEdge;
    };
    for (const auto& m : children_) {
        TLayoutMetrics& metrics = m->Metrics;
        if (metrics.X.RelWin == &child) redirect(metrics.X, gone.X);
        if (metrics.Y.RelWin == &child) redirect(metrics.Y, gone.Y);
        if (metrics.Width.RelWin == &child) {
            // A width relative to the removed child becomes RelAsIs, which keeps the width the
            // child has when the equations are next built.
            if (metrics.Width.MyEdge == EdgeWidth) metrics.Width.Relationship = RelAsIs;
            else redirect(metrics.Width, gone.X.MyEdge == EdgeWidth ? gone.X : gone.Width);
        }
        if (metrics.Height.RelWin == &child) {
            if (metrics.Height.MyEdge == EdgeHeight) metrics.Height.Relationship = RelAsIs;
            else redirect(metrics.Height, gone.Y.MyEdge == EdgeHeight ? gone.Y : gone.Height);
        }
        // Equations may hold pointers into the removed child's variables, so every child's
        // equations are dropped.
        m->Equations.clear();
    }
    return true;
}

void TLayoutWindow::RemoveChild(TWindow* child)
{
    TWindow::RemoveChild(child);
    // Dropping the metrics with the child redirects the relations that pointed at it.
    if (child) RemoveChildLayoutMetrics(*child);
}

bool TLayoutWindow::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TLayoutWindow;
    static constexpr auto table = ResponseTable<T>(Message<WM_SIZE, Crack::WParamPointL, &T::EvSize>);
    return SearchTables<T, TWindow>(this, table, info, match);
}

void TLayoutWindow::EvSize(UINT sizeType, TSize size)
{
    TWindow::EvSize(sizeType, size);
    // Nothing happens while the window is minimized or when the size did not change.
    if (sizeType == SIZE_MINIMIZED || size == ClientSize) return;
    ClientSize = size;
    Layout();
}

void TLayoutWindow::Layout()
{
    // Without any metrics there is nothing to lay out.
    if (!NumChildMetrics) return;
    MeasureFontHeight();
    SetOwnVariables();
    // Equations are built only after a change of metrics. RelAsIs values are read from the
    // children at that moment, and later layouts reuse them.
    if (constraintsChanged_) {
        plan_.clear();
        pending_.clear();
        for (const auto& m : children_) BuildConstraints(*m);
        BuildPlan();
        constraintsChanged_ = false;
    }
    ExecutePlan();
    MoveChildren();
}

void TLayoutWindow::MeasureFontHeight()
{
    // Uses the window's font when it has one, otherwise the stock system font.
    auto font = Handle ? reinterpret_cast<HFONT>(::SendMessageA(Handle, WM_GETFONT, 0, 0)) : HFONT(nullptr);
    if (!font) font = reinterpret_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    // With no handle, GetDC(nullptr) gives the screen's DC. If no DC is obtained, FontHeight keeps
    // its previous value.
    HDC dc = ::GetDC(Handle);
    if (!dc) return;
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICA metrics{};
    if (::GetTextMetricsA(dc, &metrics)) FontHeight = metrics.tmHeight;
    ::SelectObject(dc, old);
    ::ReleaseDC(Handle, dc);
}

void TLayoutWindow::SetOwnVariables()
{
    own_[0].Value = own_[1].Value = 0;
    // Edges are inclusive: a 300 by 200 client gives right 299 and bottom 199.
    own_[2].Value = ClientSize.cx - 1;
    own_[3].Value = ClientSize.cy - 1;
    const DWORD style = Handle ? DWORD(::GetWindowLongPtrA(Handle, GWL_STYLE)) : Attr.Style;
    // Top-level and bordered windows push each edge outward by one border width. With one-pixel
    // borders, left becomes -1 and right becomes 300.
    if (!(style & (WS_CHILD | WS_POPUP)) || (style & WS_BORDER)) {
        const int cx = ::GetSystemMetrics(SM_CXBORDER), cy = ::GetSystemMetrics(SM_CYBORDER);
        own_[0].Value -= cx, own_[1].Value -= cy, own_[2].Value += cx, own_[3].Value += cy;
    }
}

void TLayoutWindow::AddEquation(TChildMetrics& metrics, std::unique_ptr<TLayoutEquation> equation)
{
    // Linking the output to its equation marks that edge as computed for BuildPlan, and lets
    // SolveCentreAndSize find the equation of an edge.
    equation->Output->Equation = equation.get();
    metrics.Equations.push_back(std::move(equation));
}

void TLayoutWindow::BuildConstraints(TChildMetrics& m)
{
    m.Equations.clear();
    // Fresh variables have no equation and are unresolved, so nothing from a previous build stays
    // linked.
    for (TLayoutVariable* v : {&m.Left, &m.Top, &m.Right, &m.Bottom}) *v = TLayoutVariable{};
    const TChildGeometry g = CurrentGeometry(*this, *m.Child);
    auto pixels = [&](const TLayoutConstraint& c) { return c.Units == UnitsLayout ? LayoutUnitsToPixels(c.Value) : c.Value; };

    // X and Y: an edge kept where it is or set to a value directly, anything else solved.
    const TLayoutConstraint* edges[2] = {&m.Metrics.X, &m.Metrics.Y};
    for (int axis = 0; axis < 2; ++axis) {
        const TLayoutConstraint& c = *edges[axis];
        TLayoutVariable& near = axis ? m.Top : m.Left;
        TLayoutVariable& far = axis ? m.Bottom : m.Right;
        const int pos = axis ? g.Y : g.X, extent = axis ? g.H : g.W;
        const TEdge nearEdge = axis ? EdgeTop : EdgeLeft, farEdge = axis ? EdgeBottom : EdgeRight;
        if (c.Relationship == RelAsIs) {
            // RelAsIs on the far edge keeps that edge where it is: x 10 and width 50 give right
            // 59.
            if (c.MyEdge == nearEdge) near.Value = pos;
            else far.Value = pos + extent - 1;
        }
        else if (c.Relationship == RelAbsolute && (c.MyEdge == nearEdge || c.MyEdge == farEdge))
            (c.MyEdge == nearEdge ? near : far).Value = pixels(c);
        else
            AddEquation(m, BuildEquation(m, c, axis));
    }
    // Width and Height: the far edge set directly, or solved.
    const TLayoutConstraint* sizes[2] = {&m.Metrics.Width, &m.Metrics.Height};
    for (int axis = 0; axis < 2; ++axis) {
        const TLayoutConstraint& c = *sizes[axis];
        TLayoutVariable& near = axis ? m.Top : m.Left;
        TLayoutVariable& far = axis ? m.Bottom : m.Right;
        const int pos = axis ? g.Y : g.X, extent = axis ? g.H : g.W;
        // A far edge that is kept or set absolutely needs no equation. Every other width or height
        // rule, a size included, is solved.
        if (c.MyEdge == (axis ? EdgeBottom : EdgeRight) && (c.Relationship == RelAsIs || c.Relationship == RelAbsolute)) {
            far.Value = c.Relationship == RelAsIs ? pos + extent - 1 : pixels(c);
            continue;
        }
        auto equation = BuildEquation(m, c, axis + 2);
        const bool sizeRule = c.MyEdge == (axis ? EdgeHeight : EdgeWidth);
        TLayoutVariable* output = equation->Output;
        AddEquation(m, std::move(equation));
        // A size rule links both edges of the axis. When the other edge's equation also takes this
        // edge, the two equations are merged so that the plan can order them.
        if (sizeRule) SolveCentreAndSize(m, output == &far ? near : far, *output);
    }
    m.GeneratedConstraints = true;
}

std::unique_ptr<TLayoutEquation> TLayoutWindow::BuildEquation(TChildMetrics& m, const TLayoutConstraint& c, int slot)
{
    const bool vertical = slot == 1 || slot == 3;
    TLayoutVariable& near = vertical ? m.Top : m.Left;
    TLayoutVariable& far = vertical ? m.Bottom : m.Right;
    auto eq = std::make_unique<TLayoutEquation>();
    // Size slots and far-edge rules compute the far edge, and the rest compute the near edge,
    // until a centre or size rule below changes the output.
    eq->Output = slot >= 2 || c.MyEdge == (vertical ? EdgeBottom : EdgeRight) ? &far : &near;

    // The right-hand side: the referred edge of the sibling or of the layout window.
    if (c.Relationship != RelAsIs && c.Relationship != RelAbsolute) {
        TLayoutVariable* refs[4] = {&own_[0], &own_[1], &own_[2], &own_[3]};
        if (c.RelWin) {
            TChildMetrics* other = FindMetrics(c.RelWin);
            // A relation to a window without metrics here raises TXWindow.
            if (!other) TXWindow::Raise(this, CoreString::LayoutInvalidRelative);
            refs[0] = &other->Left, refs[1] = &other->Top, refs[2] = &other->Right, refs[3] = &other->Bottom;
        }
        TLayoutVariable* refNear = refs[vertical ? 1 : 0];
        TLayoutVariable* refFar = refs[vertical ? 3 : 2];
        switch (c.OtherEdge) {
        // The first four edges are the indexes of refs: left, top, right, bottom.
        case EdgeLeft: case EdgeTop: case EdgeRight: case EdgeBottom: eq->AddInput(refs[c.OtherEdge], kOne); break;
        case EdgeCenter:
            // The centre is half the near edge plus half the far edge.
            eq->AddInput(refNear, kOne / 2);
            eq->AddInput(refFar, kOne / 2);
            break;
        case EdgeWidth:
            eq->AddInput(refs[2], kOne);
            eq->AddInput(refs[0], -kOne);
            // Widths are inclusive: left 10 and right 59 give 59 - 10 + 1 = 50.
            eq->Constant += kOne;
            break;
        case EdgeHeight:
            eq->AddInput(refs[3], kOne);
            eq->AddInput(refs[1], -kOne);
            eq->Constant += kOne;
            break;
        }
    }

    // A percentage is a plain number and is never converted from layout units.
    const std::int64_t value = c.Units == UnitsLayout && c.Relationship != RelPercentOf ? LayoutUnitsToPixels(c.Value) : c.Value;
    switch (c.Relationship) {
    case RelAsIs: {
        const TChildGeometry g = CurrentGeometry(*this, *m.Child);
        // RelAsIs in a size slot uses the child's current width or height, read when the equations
        // are built.
        eq->Constant += std::int64_t(vertical ? g.H : g.W) * kOne;
        break;
    }
    case RelPercentOf: {
        // 64 bits: a percentage of a large edge must not wrap.
        const std::int64_t factor = ((value * kOne) / 100) >> 8;
        for (auto& in : eq->Inputs) in.Coeff = (in.Coeff >> 8) * factor;
        eq->Constant = (eq->Constant >> 8) * factor;
        break;
    }
    // Left of leaves a gap of value pixels: a sibling's left edge at 100 with value 0 puts this
    // right edge at 99.
    case RelLeftOf: eq->Constant -= (value + 1) * kOne; break;
    case RelRightOf: eq->Constant += (value + 1) * kOne; break;
    default: eq->Constant += value * kOne; break;  // same as, absolute
    }

    if (c.MyEdge == EdgeCenter) {
        // The right-hand side is the centre: near = 2 x centre - far.
        for (auto& in : eq->Inputs) in.Coeff *= 2;
        eq->Constant *= 2;
        eq->AddInput(&far, -kOne);
        eq->Output = &near;
    }
    else if (slot >= 2 && c.MyEdge == (vertical ? EdgeHeight : EdgeWidth)) {
        const TLayoutConstraint& position = vertical ? m.Metrics.Y : m.Metrics.X;
        // When X or Y places the far edge, that edge is already known, and the size yields the
        // near edge instead.
        if (position.MyEdge != (vertical ? EdgeBottom : EdgeRight)) {
            eq->AddInput(&near, kOne);  // far = size + near - 1
            eq->Constant -= kOne;
            eq->Output = &far;
        }
        else {
            for (auto& in : eq->Inputs) in.Coeff = -in.Coeff;  // near = far - size + 1
            eq->Constant = -eq->Constant + kOne;
            eq->AddInput(&far, kOne);
            eq->Output = &near;
        }
    }
    return eq;
}

void TLayoutWindow::SolveCentreAndSize(TChildMetrics&, TLayoutVariable& input, TLayoutVariable& output)
{
    // The size rule computes `output` from `input`; when input's own equation takes output (a centre
    // does), put the size rule into it and solve it for input, so that the two can be ordered.
    TLayoutEquation* sizeEq = output.Equation;
    TLayoutEquation* other = input.Equation;
    if (!sizeEq || !other || !other->TakesInput(&output)) return;
    // With near = a x far + rest and far = b x near + rest, substitution gives near x (1 - a x b)
    // = the rest. For a centre a is -1.0 and for a size b is 1.0, so the divisor is 2.0.
    const std::int64_t a = other->CoeffOf(&output), b = sizeEq->CoeffOf(&input);
    const std::int64_t divisor = kOne - ((a * b) >> 16);
    if (divisor == 0) return;  // no solution: both stay, and the plan reports them as circular

    TLayoutEquation solved;
    solved.Output = &input;
    // The size equation's constant enters scaled by a, and each 16.16 product is shifted back by
    // 16 bits.
    solved.Constant = other->Constant + ((a * sizeEq->Constant) >> 16);
    for (const auto& in : other->Inputs)
        if (in.Var != &output) solved.AddInput(in.Var, in.Coeff);
    for (const auto& in : sizeEq->Inputs)
        if (in.Var != &input) solved.AddInput(in.Var, (a * in.Coeff) >> 16);
    if (solved.Inputs.size() > 3) return;
    for (auto& in : solved.Inputs) in.Coeff = (in.Coeff * kOne) / divisor;
    solved.Constant = (solved.Constant * kOne) / divisor;
    // The merged equation replaces the other edge's equation and no longer takes the output edge,
    // so the two can be ordered.
    other->Inputs = std::move(solved.Inputs);
    other->Constant = solved.Constant;
}

void TLayoutWindow::BuildPlan()
{
    for (const auto& m : children_) {
        // Edges without an equation were set directly and count as known. The client-area edges
        // stay resolved from construction.
        for (TLayoutVariable* v : {&m->Left, &m->Top, &m->Right, &m->Bottom}) v->Resolved = v->Equation == nullptr;
        for (const auto& eq : m->Equations) pending_.push_back(eq.get());
    }
    // Each pass moves every equation whose inputs are all resolved into the plan, and passes
    // repeat until one moves nothing.
    for (bool moved = true; moved;) {
        moved = false;
        for (auto it = pending_.begin(); it != pending_.end();) {
            TLayoutEquation* eq = *it;
            const bool ready = std::all_of(eq->Inputs.begin(), eq->Inputs.end(), [](const auto& in) { return in.Var->Resolved; });
            if (!ready) {
                ++it;
                continue;
            }
            plan_.push_back(eq);
            eq->Output->Resolved = true;
            it = pending_.erase(it);
            moved = true;
        }
    }
    // Any equation left over depends, directly or through others, on a cycle, so the plan is
    // emptied and TXWindow raised.
    if (!pending_.empty()) {
        pending_.clear();
        plan_.clear();
        TXWindow::Raise(this, CoreString::LayoutIncomplete);
    }
}

void TLayoutWindow::ExecutePlan()
{
    for (const TLayoutEquation* eq : plan_) {
        std::int64_t sum = eq->Constant;
        // Each input was either set directly or computed earlier in the plan, since BuildPlan
        // ordered the equations that way.
        for (const auto& in : eq->Inputs) sum += in.Coeff * in.Var->Value;
        eq->Output->Value = int(sum >> 16);  // arithmetic: negative coordinates round down
    }
}

void TLayoutWindow::MoveChildren()
{
    // All moves go in one deferred batch, so the children are repositioned together.
    HDWP batch = ::BeginDeferWindowPos(NumChildMetrics);
    for (const auto& m : children_) {
        const int x = m->Left.Value, y = m->Top.Value;
        // Inclusive edges: left 10 and right 59 give width 50.
        const int w = m->Right.Value - x + 1, h = m->Bottom.Value - y + 1;
        if (m->Child->Handle) {
            if (batch) batch = ::DeferWindowPos(batch, m->Child->Handle, nullptr, x, y, w, h, SWP_NOACTIVATE | SWP_NOZORDER);
        }
        else {
            // A child without a handle takes the result in its creation attributes.
            m->Child->Attr.X = x, m->Child->Attr.Y = y, m->Child->Attr.W = w, m->Child->Attr.H = h;
        }
    }
    if (batch) ::EndDeferWindowPos(batch);
}
