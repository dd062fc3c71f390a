#pragma once
// TLayoutWindow: a window that places its children by constraints. Each child's four relations become
// linear equations over the edges of the children and of the window (16.16 fixed point); the equations
// are ordered so that each runs after its inputs, and on every change of the client size the ordered
// plan is evaluated and the children are moved in one deferred batch.

#include "core/layout_metrics.h"
#include "core/window.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TLayoutEquation;

// One unknown: an edge of a child or of the layout window, inclusive pixel coordinates.
struct TLayoutVariable {
    int Value = 0;
    TLayoutEquation* Equation = nullptr;  // the equation that computes it, or none
    bool Resolved = false;
};

// Output = (Constant + sum of Coeff x input) >> 16, coefficients and constant in 16.16.
struct TLayoutEquation {
    struct TInput {
        TLayoutVariable* Var;
        std::int64_t Coeff;
    };
    std::vector<TInput> Inputs;
    std::int64_t Constant = 0;
    TLayoutVariable* Output = nullptr;

    bool TakesInput(const TLayoutVariable* var) const;
    std::int64_t CoeffOf(const TLayoutVariable* var) const;
    void AddInput(TLayoutVariable* var, std::int64_t coeff);
    void RemoveInput(const TLayoutVariable* var);
};

// The constraints of one child and the variables of its edges.
struct TChildMetrics {
    TChildMetrics(TWindow& child, const TLayoutMetrics& metrics) : Child(&child), Metrics(metrics) {}

    TWindow* Child;
    TLayoutMetrics Metrics;
    TLayoutVariable Left, Top, Right, Bottom;
    bool GeneratedConstraints = false;
    std::vector<std::unique_ptr<TLayoutEquation>> Equations;
};

class TLayoutWindow : public virtual TWindow {
public:
    TLayoutWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
    ~TLayoutWindow() override;

    void SetChildLayoutMetrics(TWindow& child, const TLayoutMetrics& metrics);
    bool GetChildLayoutMetrics(const TWindow& child, TLayoutMetrics& metrics) const;
    bool RemoveChildLayoutMetrics(const TWindow& child);
    // Solves the constraints for the current client size and moves the children. Raises TXWindow with
    // 32740 for a relation to a window without metrics here and 32741 for relations that cannot be ordered.
    virtual void Layout();
    void RemoveChild(TWindow* child) override;

    // Eight layout units make one line of the window's font.
    int LayoutUnitsToPixels(int value) const { return int((std::int64_t(value) * FontHeight + 4) / 8); }
    int DialogXUnitsToPixels(int value) const { return value; }
    int DialogYUnitsToPixels(int value) const { return value; }
    int GetNumChildMetrics() const { return NumChildMetrics; }

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvSize(UINT sizeType, TSize size);

protected:
    int NumChildMetrics = 0;
    int FontHeight = 0;
    TSize ClientSize;

private:
    TChildMetrics* FindMetrics(const TWindow* child) const;
    void MeasureFontHeight();
    void SetOwnVariables();
    void BuildConstraints(TChildMetrics& metrics);
    void AddEquation(TChildMetrics& metrics, std::unique_ptr<TLayoutEquation> equation);
    std::unique_ptr<TLayoutEquation> BuildEquation(TChildMetrics& metrics, const TLayoutConstraint& c, int slot);
    void SolveCentreAndSize(TChildMetrics& metrics, TLayoutVariable& near, TLayoutVariable& far);
    void BuildPlan();
    void ExecutePlan();
    void MoveChildren();

    std::vector<std::unique_ptr<TChildMetrics>> children_;  // the newest first
    std::vector<TLayoutEquation*> pending_;
    std::vector<TLayoutEquation*> plan_;
    TLayoutVariable own_[4];  // left, top, right, bottom of the client area
    bool constraintsChanged_ = false;
};
