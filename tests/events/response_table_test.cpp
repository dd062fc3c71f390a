#include "events/command_enabler.h"
#include "events/response_table.h"
#include "tests/events/dispatch_index_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT WM_TEST_A = 0x0400;
constexpr UINT WM_TEST_B = 0x0401;
constexpr UINT WM_TEST_C = 0x0402;
constexpr UINT CM_FIRST = 100;
constexpr UINT CM_LAST = 109;
constexpr UINT ID_LIST = 7;
constexpr UINT LBN_TEST = 5;

// Each handler appends a tag to the trace, so one string shows which rows ran and in what order.
struct Traced {
    std::string trace;
};

class TFirst : public virtual TEventHandler, public virtual Traced {
public:
    bool Find(TEventInfo& info, TEqualOperator match) override
    {
        static constexpr auto table = ResponseTable<TFirst>(Message<WM_TEST_A, Crack::None, &TFirst::EvA>);
        return SearchTables<TFirst, TEventHandler>(this, table, info, match);
    }
    void EvA() { trace += "First.A;"; }
};

class TSecond : public virtual TEventHandler, public virtual Traced {
public:
    bool Find(TEventInfo& info, TEqualOperator match) override
    {
        static constexpr auto table = ResponseTable<TSecond>(Message<WM_TEST_A, Crack::None, &TSecond::EvA>,
                                                             Message<WM_TEST_B, Crack::None, &TSecond::EvB>);
        return SearchTables<TSecond, TEventHandler>(this, table, info, match);
    }
    void EvA() { trace += "Second.A;"; }
    void EvB() { trace += "Second.B(" + std::to_string(marker) + ");"; }
    int marker = 42;  // read through the right base-class adjustment
};

class TBoth : public TFirst, public TSecond {
public:
    bool Find(TEventInfo& info, TEqualOperator match) override
    {
        static constexpr auto table = ResponseTable<TBoth>(
            Message<WM_TEST_C, Crack::None, &TBoth::EvC>, CommandRange<CM_FIRST, CM_LAST, &TBoth::CmRange>,
            NotifyAnyCode<ID_LIST, &TBoth::ListAnything>, CommandEnable<CM_FIRST, &TBoth::CeFirst>);
        return SearchTables<TBoth, TFirst, TSecond>(this, table, info, match);
    }
    void EvC() { trace += "Both.C;"; }
    void CmRange(UINT id) { trace += "Range(" + std::to_string(id) + ");"; }
    void ListAnything(UINT code) { trace += "List(" + std::to_string(code) + ");"; }
    void CeFirst(TCommandEnabler& ce) { ce.Enable(); trace += "Ce;"; }
};

class TEnabler : public TCommandEnabler {
public:
    using TCommandEnabler::TCommandEnabler;
    void SetText(const char*) override {}
    void SetCheck(bool) override {}
};

}  // namespace

TEST(ResponseTable, OwnRowsFirstThenBasesInDeclarationOrder)
{
    TBoth both;
    both.DispatchMsg(WM_TEST_C, 0, 0, 0);
    both.DispatchMsg(WM_TEST_A, 0, 0, 0);  // both bases handle A: the first declared wins
    both.DispatchMsg(WM_TEST_B, 0, 0, 0);  // only the second base has B
    EXPECT_EQ(both.trace, "Both.C;First.A;Second.B(42);");

    both.trace.clear();
    EXPECT_EQ(both.DispatchMsg(0x0403, 0, 0, 0), 0);
    EXPECT_EQ(both.trace, "");
    TEventHandler plain;
    EXPECT_EQ(plain.DispatchMsg(WM_TEST_A, 0, 0, 0), 0);
}

TEST(ResponseTable, RangesMatchThroughTheNotificationMatcherOnly)
{
    TBoth both;
    struct Case {
        UINT id;
        bool notificationMatch;
        bool exactMatch;
    };
    for (const Case c : {Case{CM_FIRST, true, true}, Case{CM_LAST, true, false}, Case{CM_LAST + 1, false, false},
                         Case{CM_FIRST - 1, false, false}}) {
        TEventHandler::TEventInfo routed(0, c.id);
        EXPECT_EQ(both.Find(routed, NotificationMatcher), c.notificationMatch) << c.id;
        TEventHandler::TEventInfo exact(0, c.id);
        EXPECT_EQ(static_cast<TEventHandler&>(both).Find(exact), c.exactMatch) << c.id;
    }
    TEventHandler::TEventInfo info(0, CM_LAST);
    ASSERT_TRUE(both.Find(info, NotificationMatcher));
    both.Dispatch(info, CM_LAST, 0);
    EXPECT_EQ(both.trace, "Range(109);");
}

TEST(ResponseTable, AnyCodeRowCatchesEveryCodeOfItsControl)
{
    TBoth both;
    for (UINT code : {1u, LBN_TEST, 0x87D4u}) {
        TEventHandler::TEventInfo info(code, ID_LIST);
        ASSERT_TRUE(both.Find(info, NotificationMatcher));
        both.Dispatch(info, code, 0);
    }
    TEventHandler::TEventInfo other(LBN_TEST, ID_LIST + 1);
    EXPECT_FALSE(both.Find(other, NotificationMatcher));
    EXPECT_EQ(both.trace, "List(1);List(5);List(34772);");
}

TEST(ResponseTable, CommandEnableRowsUseTheEnablerMatcher)
{
    TBoth both;
    TEnabler ce(CM_FIRST);
    TEventHandler::TEventInfo info(WM_COMMAND_ENABLE, CM_FIRST);
    ASSERT_TRUE(both.Find(info, EnablerMatcher));
    both.Dispatch(info, 0, reinterpret_cast<LPARAM>(static_cast<TCommandEnabler*>(&ce)));
    EXPECT_TRUE(ce.GetHandled());
    EXPECT_TRUE(ce.SendsCommand());
    // A null enabler cannot become a reference: the handler is skipped.
    both.Dispatch(info, 0, 0);
    EXPECT_EQ(both.trace, "Ce;");
}

namespace {

// One handler per cracker; each records what it received.
class TCracked : public TEventHandler {
public:
    bool Find(TEventInfo& info, TEqualOperator match) override
    {
        static constexpr auto table = ResponseTable<TCracked>(
            Message<0x500, Crack::None, &TCracked::ReturnsBool>,
            Message<0x501, Crack::WParam, &TCracked::ReturnsInt>,
            Message<0x502, Crack::PointL, &TCracked::TakesPoint>,
            Message<0x503, Crack::WParamPointL, &TCracked::TakesSize>,
            Message<0x504, Crack::Activate, &TCracked::TakesActivate>,
            Message<0x505, Crack::ParentNotify, &TCracked::TakesThree>,
            Message<0x506, Crack::CopyData, &TCracked::TakesCopyData>,
            Message<0x507, Crack::Wheel, &TCracked::TakesWheel>,
            Message<0x508, Crack::NotifyCode, &TCracked::TakesCode>,
            Message<0x509, Crack::LoWLParamHiW, &TCracked::TakesThree>,
            Message<0x50A, Crack::WParamLoLBoolHiL, &TCracked::TakesWordsAndFlag>);
        return SearchTables<TCracked, TEventHandler>(this, table, info, match);
    }
    bool ReturnsBool() { seen = "bool"; return true; }
    int ReturnsInt(int w) { seen = std::to_string(w); return w * 2; }
    void TakesPoint(TPoint p) { seen = std::to_string(p.x) + "," + std::to_string(p.y); }
    void TakesSize(UINT type, const TSize& s) { seen = std::to_string(type) + ":" + std::to_string(s.cx) + "x" + std::to_string(s.cy); }
    void TakesActivate(UINT state, bool minimized, HWND other)
    {
        seen = std::to_string(state) + (minimized ? " min " : " - ") + std::to_string(reinterpret_cast<std::uintptr_t>(other));
    }
    void TakesThree(UINT a, std::uintptr_t b, UINT c) { seen = std::to_string(a) + "/" + std::to_string(b) + "/" + std::to_string(c); }
    bool TakesCopyData(HWND from, const void* data) { seen = data && !from ? "data" : "?"; return false; }
    bool TakesWheel(UINT keys, int delta, TPoint p)
    {
        seen = std::to_string(keys) + " " + std::to_string(delta) + " @" + std::to_string(p.x) + "," + std::to_string(p.y);
        return true;
    }
    void TakesCode(UINT code) { seen = "code " + std::to_string(code); }
    void TakesWordsAndFlag(UINT w, UINT lo, bool hi) { seen = std::to_string(w) + "," + std::to_string(lo) + (hi ? ",hi" : ",-"); }

    std::string seen;
};

}  // namespace

TEST(MessageCrackers, HandlersReceiveTypedArgumentsAndAnswerByTheirResult)
{
    NMHDR header{nullptr, 3, 0xFFFFFFF4};
    int data = 1;
    struct Case {
        UINT msg;
        WPARAM w;
        LPARAM l;
        std::string seen;
        LRESULT answer;
    };
    const Case cases[] = {
        {0x500, 0, 0, "bool", 1},
        {0x501, 21, 0, "21", 42},
        {0x502, 0, MAKELPARAM(WORD(-3), WORD(-40)), "-3,-40", 0},  // sign-extended
        {0x503, 2, MAKELPARAM(640, 480), "2:640x480", 0},
        {0x504, MAKEWPARAM(1, 1), 0x1234, "1 min 4660", 0},
        {0x505, MAKEWPARAM(0x0201, 0), MAKELPARAM(10, 20), "513/10/20", 0},  // mouse: wParam, x, y
        {0x505, MAKEWPARAM(0x0001, 55), 0x777, "1/1911/55", 0},              // creation: event, child, id
        {0x506, 0, reinterpret_cast<LPARAM>(&data), "data", 1},               // copy data always answers 1
        {0x507, MAKEWPARAM(8, WORD(-120)), MAKELPARAM(5, 6), "8 -120 @5,6", 0},  // wheel always answers 0
        {0x508, 0, reinterpret_cast<LPARAM>(&header), "code 4294967284", 0},
        {0x509, MAKEWPARAM(4, 9), 0x55, "4/85/9", 0},
        {0x50A, 12, MAKELPARAM(3, 0), "12,3,-", 0},
    };
    for (const Case& c : cases) {
        TCracked target;
        EXPECT_EQ(target.DispatchMsg(c.msg, 0, c.w, c.l), c.answer) << std::hex << c.msg;
        EXPECT_EQ(target.seen, c.seen) << std::hex << c.msg;
    }
}

// Rows reject handlers that do not fit their cracker when the table is written.
static_assert(Crack::Fits<&TCracked::TakesPoint, Crack::PointL>);
static_assert(!Crack::Fits<&TCracked::TakesPoint, Crack::WParam>);          // a point is not a number
static_assert(!Crack::Fits<&TCracked::TakesSize, Crack::PointL>);           // wrong arity
static_assert(!Crack::Fits<&TCracked::TakesActivate, Crack::WParamLoLHiL>);  // bool from a word

TEST(DispatchIndex, AnswersAsTheWalkForEveryRowOfEveryClass)
{
    TFirst first;
    TSecond second;
    TBoth both;  // virtual bases: the objects of the base tables lie at offsets of their own
    TCracked cracked;
    for (TEventHandler* handler : std::initializer_list<TEventHandler*>{&first, &second, &both, &cracked})
        kxtest::ExpectIndexAgreesWithWalk(*handler);

    // The per-thread indexes: one per class, and a handler finds its own rows through them.
    TDispatchIndexes indexes;
    TEventHandler::TEventInfo info(WM_TEST_B);
    ASSERT_TRUE(indexes.Find(both, info));
    indexes.Find(first, info);
    indexes.Find(both, info);
    EXPECT_EQ(indexes.Size(), 2u);
    TEventHandler::TEventInfo walked(WM_TEST_B);
    ASSERT_TRUE(both.Find(walked, nullptr));
    TEventHandler::TEventInfo indexed(WM_TEST_B);
    ASSERT_TRUE(indexes.Find(both, indexed));
    EXPECT_EQ(indexed.Object, walked.Object);
    both.Dispatch(indexed, 0, 0);
    EXPECT_EQ(both.trace, "Second.B(42);");
}

TEST(DispatchIndex, ClearedEverywhereEachThreadRebuildsFromItsNextLookup)
{
    // Two threads' indexes, each holding two classes.
    TFirst first;
    TBoth both;
    TDispatchIndexes mine, other;
    for (TDispatchIndexes* indexes : {&mine, &other}) {
        TEventHandler::TEventInfo info(WM_TEST_B);
        indexes->Find(first, info);
        indexes->Find(both, info);
        ASSERT_EQ(indexes->Size(), 2u);
    }

    TDispatchIndexes::ClearEverywhere();
    // Each forgets at its next lookup, and the rebuilt index answers as the walk does.
    for (TDispatchIndexes* indexes : {&mine, &other}) {
        TEventHandler::TEventInfo indexed(WM_TEST_B), walked(WM_TEST_B);
        ASSERT_TRUE(indexes->Find(both, indexed));
        ASSERT_TRUE(both.Find(walked, nullptr));
        EXPECT_EQ(indexes->Size(), 1u);
        EXPECT_EQ(indexed.Entry, walked.Entry);
        EXPECT_EQ(indexed.Object, walked.Object);
        // Later lookups keep what was rebuilt.
        indexes->Find(first, indexed);
        indexes->Find(both, indexed);
        EXPECT_EQ(indexes->Size(), 2u);
    }
}

namespace {

// What a lookup made from a destructor found, through the indexes and through the walk.
struct TLookupRecord {
    TDispatchIndexes* indexes = nullptr;
    GENERIC* indexed = nullptr;
    GENERIC* walked = nullptr;
};

// Looks itself up while it is being destroyed, as a window does when its destructor destroys its handle
// and the platform sends it messages.
class TSelfLookup : public virtual TEventHandler, public virtual Traced {
public:
    ~TSelfLookup() override
    {
        if (!record || !record->indexes) return;
        TEventInfo indexed(WM_TEST_B), walked(WM_TEST_B);
        if (record->indexes->Find(*this, indexed)) record->indexed = indexed.Object;
        if (Find(walked, nullptr)) record->walked = walked.Object;
    }
    bool Find(TEventInfo& info, TEqualOperator match) override
    {
        static constexpr auto table = ResponseTable<TSelfLookup>(Message<WM_TEST_B, Crack::None, &TSelfLookup::EvB>);
        return SearchTables<TSelfLookup, TEventHandler>(this, table, info, match);
    }
    void EvB() { trace += "Self.B;"; }
    TLookupRecord* record = nullptr;
};

// A larger object puts the virtual bases elsewhere relative to its TSelfLookup part.
class TLargerSelfLookup : public TFirst, public TSelfLookup {
public:
    bool Find(TEventInfo& info, TEqualOperator match) override
    {
        static constexpr auto table = ResponseTable<TLargerSelfLookup>(
            Message<WM_TEST_C, Crack::None, &TLargerSelfLookup::EvC>);
        return SearchTables<TLargerSelfLookup, TSelfLookup, TFirst>(this, table, info, match);
    }
    void EvC() { trace += "Larger.C;"; }
    char padding[40] = {};
};

}  // namespace

TEST(DispatchIndex, APartOfALargerObjectUnderDestructionFindsItsOwnLayout)
{
    TDispatchIndexes indexes;
    TLookupRecord standaloneRecord{&indexes};
    {
        // The class's index is first made from a standalone object.
        TSelfLookup standalone;
        standalone.record = &standaloneRecord;
    }
    ASSERT_NE(standaloneRecord.indexed, nullptr);
    EXPECT_EQ(standaloneRecord.indexed, standaloneRecord.walked);

    TLookupRecord partRecord{&indexes};
    {
        TLargerSelfLookup larger;
        larger.record = &partRecord;
    }
    ASSERT_NE(partRecord.walked, nullptr);
    EXPECT_EQ(partRecord.indexed, partRecord.walked);
}

namespace {

constexpr UINT WM_TEST_D = 0x0403;

// A message-table class that other classes take as a virtual base; its handler notes the object it ran on.
class TRecorder : public virtual TEventHandler {
public:
    bool Find(TEventInfo& info, TEqualOperator match) override
    {
        static constexpr auto table = ResponseTable<TRecorder>(Message<WM_TEST_D, Crack::None, &TRecorder::EvD>);
        return SearchTables<TRecorder, TEventHandler>(this, table, info, match);
    }
    void EvD() { ranOn = this; }
    TRecorder* ranOn = nullptr;
};

// What a lookup of WM_TEST_D by a TTwoBases part found, and where the handler's object and TRecorder lay
// from the part.
struct TPartLookup {
    std::ptrdiff_t handlerPlace = 0;
    std::ptrdiff_t recorderPlace = 0;
    GENERIC* indexed = nullptr;
    GENERIC* walked = nullptr;
    TRecorder* expected = nullptr;
    TRecorder* ranOn = nullptr;
};
struct TPartLookups {
    TDispatchIndexes* indexes = nullptr;
    TPartLookup built, tornDown;
};

// Has two virtual bases with tables (TEventHandler, TRecorder) and looks up TRecorder's row while it is
// being built and while it is being destroyed, when its own class is the one the lookup sees.
class TTwoBases : public virtual TEventHandler, public virtual TRecorder {
public:
    explicit TTwoBases(TPartLookups& lookups) : lookups_(lookups) { LookUp(lookups_.built); }
    ~TTwoBases() override { LookUp(lookups_.tornDown); }
    bool Find(TEventInfo& info, TEqualOperator match) override
    {
        static constexpr auto table = ResponseTable<TTwoBases>(Message<WM_TEST_A, Crack::None, &TTwoBases::EvA>);
        return SearchTables<TTwoBases, TRecorder>(this, table, info, match);
    }
    void EvA() {}

private:
    void LookUp(TPartLookup& lookup)
    {
        const char* part = reinterpret_cast<const char*>(this);
        lookup.handlerPlace = reinterpret_cast<const char*>(static_cast<TEventHandler*>(this)) - part;
        lookup.recorderPlace = reinterpret_cast<const char*>(static_cast<TRecorder*>(this)) - part;
        lookup.expected = this;
        TEventInfo indexed(WM_TEST_D), walked(WM_TEST_D);
        if (Find(walked, nullptr)) lookup.walked = walked.Object;
        if (lookups_.indexes->Find(*this, indexed)) lookup.indexed = indexed.Object;
        // Dispatched only on the right object: on another, the handler would write into whatever lies there.
        if (lookup.indexed && lookup.indexed == lookup.walked) {
            ranOn = nullptr;
            Dispatch(indexed, 0, 0);
            lookup.ranOn = ranOn;
        }
    }
    TPartLookups& lookups_;
};

struct TSpacer {
    virtual ~TSpacer() = default;
    char bytes[24] = {};
};

// Two complete classes that put TEventHandler at the same place from their TTwoBases part, TRecorder at
// different places: the second lays out a virtual base of its own between the two.
class TPlainOuter : public TTwoBases {
public:
    explicit TPlainOuter(TPartLookups& lookups) : TTwoBases(lookups) {}
    char padding[16] = {};
};
class TSpacedOuter : public virtual TEventHandler, public virtual TSpacer, public TTwoBases {
public:
    explicit TSpacedOuter(TPartLookups& lookups) : TTwoBases(lookups) {}
    char padding[16] = {};
};

}  // namespace

TEST(DispatchIndex, PartsOfDifferentlyLaidOutObjectsDispatchOnTheirOwnBases)
{
    TDispatchIndexes indexes;
    TPartLookups plain{&indexes, {}, {}}, spaced{&indexes, {}, {}};
    { TPlainOuter outer(plain); }
    { TSpacedOuter outer(spaced); }
    // The case this guards: the same class and handler place, another virtual base elsewhere.
    ASSERT_EQ(plain.built.handlerPlace, spaced.built.handlerPlace);
    ASSERT_NE(plain.built.recorderPlace, spaced.built.recorderPlace);
    for (const TPartLookups* lookups : {&plain, &spaced}) {
        for (const TPartLookup* lookup : {&lookups->built, &lookups->tornDown}) {
            const char* phase = lookup == &lookups->built ? "built" : "torn down";
            ASSERT_NE(lookup->walked, nullptr) << phase;
            EXPECT_EQ(lookup->indexed, lookup->walked) << phase;
            EXPECT_EQ(lookup->ranOn, lookup->expected) << phase;
        }
    }
}
