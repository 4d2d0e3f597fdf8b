/*
 * Binds small components to the engine's type descriptions and checks that data and calls reach
 * them by name. JSON goes through ReadFields into the members, with failures gathered in a
 * LoadContext; FieldValue and FieldTarget look a member up by its bound name; CallOp and Invoke
 * find a method by name and choose between forms sharing that name by the argument. Each test
 * builds its own World, and delayed calls happen only as that World is stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace {

enum class Mode { Walk, Drive, Fly };
ENGINE_ENUM_NAMES(Mode, {"Walk", Mode::Walk}, {"Drive", Mode::Drive}, {"Fly", Mode::Fly});

// A plain record, not a component: it is read as a nested JSON object inside the offers list, and
// a key that Bind does not name, such as "cost", is an error.
struct Offer {
    std::string title;
    int price = 0;
    static void Bind(engine::RecordBuilder<Offer>& r) {
        r.field("title", &Offer::title);
        r.field("price", &Offer::price);
    }
};

class Everything : public engine::Component {
  public:
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    Mode mode = Mode::Walk;
    engine::Vec3 v{};
    engine::Color c;
    std::vector<int> list;
    std::vector<Offer> offers;
    engine::EventList onDone;
    // The last* members are not bound as fields; they show which operation ran and what argument
    // it received. Poke counts up in lastInt, the same member that Take overwrites.
    int lastInt = -1;
    std::string lastText;
    engine::GameObject* lastObject = nullptr;
    void Take(int x) { lastInt = x; }
    void Say(const std::string& t) { lastText = t; }
    void Grab(engine::GameObject* g) { lastObject = g; }
    void Poke() { ++lastInt; }
    static void Bind(engine::TypeBuilder<Everything>& t) {
        t.field("i", &Everything::i).field("f", &Everything::f).field("b", &Everything::b);
        t.field("s", &Everything::s).field("mode", &Everything::mode).field("v", &Everything::v);
        t.field("c", &Everything::c).field("list", &Everything::list).field("offers", &Everything::offers);
        t.field("onDone", &Everything::onDone);
        t.op("Take", &Everything::Take).op("Say", &Everything::Say).op("Grab", &Everything::Grab);
        t.op("Poke", &Everything::Poke);
    }
};
ENGINE_REGISTER(Everything);

// One name with and without an argument, as a "finish now" / "finish after a delay" pair.
class Closer : public engine::Component {
  public:
    int closed = 0;
    // Stays at -1 until the delayed form runs, which tells the two forms apart.
    float delay = -1;
    void Close() { ++closed; }
    void CloseAfter(float t) {
        delay = t;
        // Invoke finds its method by bound name, so renaming the operation in Bind means changing
        // this string too. The scheduled call carries no argument, which leads it to Close() and
        // not back here.
        Invoke("Close", t);
    }
    static void Bind(engine::TypeBuilder<Closer>& t) {
        t.op("Close", &Closer::Close).op("Close", &Closer::CloseAfter);
    }
};
ENGINE_REGISTER(Closer);

// One name with an index and with an object, as "go back to place N" / "go back to this place".
class Returner : public engine::Component {
  public:
    std::string last;
    void Back() { last = "none"; }
    void BackToIndex(int i) { last = "index " + std::to_string(i); }
    void BackToPlace(engine::GameObject* g) { last = "place " + (g ? g->name : std::string("null")); }
    static void Bind(engine::TypeBuilder<Returner>& t) {
        // The three forms share one name and so make one operation entry. The object form is bound
        // first and the one without an argument second, yet a call still reaches the form that
        // matches its argument.
        t.op("Back", &Returner::BackToPlace).op("Back", &Returner::Back).op("Back", &Returner::BackToIndex);
    }
};
ENGINE_REGISTER(Returner);

TEST(TypeRegistry, ReadsEveryFieldKindFromJson) {
    engine::World world;
    auto* e = world.CreateGameObject("E")->AddComponent<Everything>();
    engine::LoadContext ctx;
    e->type().ReadFields(e, nlohmann::json::parse(R"({
        "i": 4, "f": 2.5, "b": true, "s": "Petrol", "mode": "Fly", "v": [1, 2, 3],
        "c": "#FF000080", "list": [3, 2, 1], "offers": [{"title": "Shop", "price": 200}]
    })"),
                         ctx);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty error list.
    EXPECT_FALSE(ctx.HasErrors()) << ctx.Errors().front();
    EXPECT_EQ(e->i, 4);
    EXPECT_FLOAT_EQ(e->f, 2.5f);
    EXPECT_TRUE(e->b);
    EXPECT_EQ(e->s, "Petrol");
    EXPECT_EQ(e->mode, Mode::Fly);
    EXPECT_FLOAT_EQ(e->v.z, 3);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the
    // tolerance.
    EXPECT_NEAR(e->c.a, 0.5, 0.01);
    EXPECT_EQ(e->list, (std::vector<int>{3, 2, 1}));
    ASSERT_EQ(e->offers.size(), 1u);
    EXPECT_EQ(e->offers[0].price, 200);
}

// A bad value is an error naming the field and its value, and leaves the field as it was:
// nothing half-read, nothing out of range, no exception out of the reader.
TEST(TypeRegistry, BadValuesAreNamedErrorsAndLeaveTheFieldAlone) {
    engine::World world;
    auto* e = world.CreateGameObject("E")->AddComponent<Everything>();
    // The JSON is well-formed in every case, so an error comes from the reader and not from the
    // parser; mentions is text that the first error must contain. A 32-bit int runs from
    // -2147483648 to 2147483647, so 1e20 and -3000000000 both fall outside it.
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"i": "four"})", "i"},
        {R"({"i": 1e20})", "out of range"},
        {R"({"i": -3000000000})", "out of range"},
        {R"({"f": "2.5"})", "f"},
        {R"({"b": "yes"})", "b"},
        {R"({"s": 5})", "s"},
        {R"({"mode": "Swim"})", "Swim"},
        {R"({"mode": 7})", "7"},
        {R"({"v": [1, 2]})", "v"},
        {R"({"v": [1, "two", 3]})", "v"},
        {R"({"c": "#GG0000"})", "colour"},
        {R"({"c": ["red", 0, 0]})", "c"},
        {R"({"list": [1, "two"]})", "list[1]"},
        {R"({"nope": 1})", "nope"},
        {R"({"offers": [{"cost": 1}]})", "cost"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The fields compared below are put back before each case. Values such as i = 4 and mode
        // Drive differ from the member defaults, so a field wiped to its default is noticed as
        // well as one overwritten by the bad value.
        e->i = 4;
        e->f = 2.5f;
        e->b = false;
        e->s = "Petrol";
        e->mode = Mode::Drive;
        e->v = {7, 8, 9};
        e->c = engine::Color{0.1f, 0.2f, 0.3f, 1};
        engine::LoadContext ctx;
        ASSERT_NO_THROW(e->type().ReadFields(e, nlohmann::json::parse(c.json), ctx));
        ASSERT_TRUE(ctx.HasErrors());
        EXPECT_NE(ctx.Errors().front().find(c.mentions), std::string::npos) << ctx.Errors().front();
        EXPECT_EQ(e->i, 4);
        EXPECT_EQ(e->f, 2.5f);
        EXPECT_FALSE(e->b);
        EXPECT_EQ(e->s, "Petrol");
        EXPECT_EQ(e->mode, Mode::Drive);
        EXPECT_EQ(e->v, engine::Vec3(7, 8, 9));
        EXPECT_EQ(e->c.r, 0.1f);
    }
}

// A component known to the caller only by name, with a reference and an inherited field.
class Pointer : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<Everything> everything;
    static void Bind(engine::TypeBuilder<Pointer>& t) {
        t.field("target", &Pointer::target).field("everything", &Pointer::everything);
    }
};
ENGINE_REGISTER(Pointer);

class LongPointer : public Pointer {
  public:
    int hops = 0;
    static void Bind(engine::TypeBuilder<LongPointer>& t) {
        // base<Pointer>() brings in the fields bound by Pointer, so "target" and "everything" can
        // be looked up through LongPointer's own type.
        t.base<Pointer>().field("hops", &LongPointer::hops);
    }
};
ENGINE_REGISTER(LongPointer);

TEST(TypeRegistry, FieldsByNameAreTypedValuesOfTheMember) {
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("E");
    auto* e = go->AddComponent<Everything>();
    const engine::TypeInfo& t = e->type();

    // The pointer is the member itself: writes through it are the component's own values.
    *t.FieldValue<int>(e, "i") = 7;
    *t.FieldValue<std::string>(e, "s") = "Patrol";
    *t.FieldValue<Mode>(e, "mode") = Mode::Drive;
    t.FieldValue<std::vector<int>>(e, "list")->push_back(9);
    EXPECT_EQ(e->i, 7);
    EXPECT_EQ(e->s, "Patrol");
    EXPECT_EQ(e->mode, Mode::Drive);
    EXPECT_EQ(e->list, std::vector<int>{9});
    e->b = true;
    EXPECT_TRUE(*t.FieldValue<bool>(e, "b"));

    // Another type, an unknown name or no component is no field, never a reinterpretation.
    EXPECT_EQ(t.FieldValue<float>(e, "i"), nullptr);
    EXPECT_EQ(t.FieldValue<int>(e, "mode"), nullptr);
    EXPECT_EQ(t.FieldValue<int>(e, "nope"), nullptr);
    EXPECT_EQ(t.FieldValue<int>(nullptr, "i"), nullptr);

    auto* p = world.CreateGameObject("P")->AddComponent<LongPointer>();
    const engine::TypeInfo& pt = p->type();
    EXPECT_EQ(pt.FieldTarget(p, "target"), nullptr) << "unset";
    p->target = go;
    p->everything = e;
    *pt.FieldValue<int>(p, "hops") = 2;
    EXPECT_EQ(pt.FieldTarget(p, "target"), go) << "a field taken from the base type";
    EXPECT_EQ(pt.FieldTarget(p, "everything"), e);
    EXPECT_EQ(pt.FieldTarget(p, "hops"), nullptr) << "not a reference";
    EXPECT_EQ(p->hops, 2);
    // e lives on go, so destroying go clears both references. The removal takes effect as the
    // frame ends, which is why a frame is stepped before they are read.
    engine::Destroy(go);
    world.StepFrames(1);
    EXPECT_EQ(pt.FieldTarget(p, "target"), nullptr) << "a removed target reads as none";
    EXPECT_EQ(pt.FieldTarget(p, "everything"), nullptr);
}

TEST(TypeRegistry, OperationsByNameConvertTheirArgument) {
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("E");
    auto* e = go->AddComponent<Everything>();
    EXPECT_TRUE(e->CallOp("Take", 2));
    EXPECT_EQ(e->lastInt, 2);
    EXPECT_TRUE(e->CallOp("Take", 3.9f));
    EXPECT_EQ(e->lastInt, 3);
    EXPECT_TRUE(e->CallOp("Say", std::string("Filling Patrol!")));
    EXPECT_EQ(e->lastText, "Filling Patrol!");
    EXPECT_TRUE(e->CallOp("Grab", go));
    EXPECT_EQ(e->lastObject, go);
    EXPECT_FALSE(e->CallOp("Missing"));
    EXPECT_EQ(e->type().FindOp("Take")->arg, engine::ArgKind::Int);
}

TEST(TypeRegistry, FormsTakingDifferentKindsOfArgumentArePickedByTheArgument) {
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("Spot");
    auto* r = go->AddComponent<Returner>();
    ASSERT_EQ(r->type().ops.size(), 1u);
    // The last case has no form of its own kind: 2.7f is neither an int, an object nor empty, and
    // the call ends in the object form with null, giving "place null" and not "index 2".
    struct Case {
        engine::OpArg arg;
        std::string expected;
    } cases[] = {{go, "place Spot"}, {2, "index 2"}, {{}, "none"}, {2.7f, "place null"}};
    for (const Case& c : cases) {
        r->last.clear();
        EXPECT_TRUE(r->CallOp("Back", c.arg));
        EXPECT_EQ(r->last, c.expected) << engine::DescribeOpArg(c.arg);
    }
}

TEST(TypeRegistry, InvokeCallsAnOperationByNameAfterItsDelay) {
    engine::World world;
    auto* e = world.CreateGameObject("E")->AddComponent<Everything>();
    e->lastInt = 0;
    e->Invoke("Poke", 1.0f);
    EXPECT_TRUE(e->IsInvoking("Poke"));
    // 0.95 s is short of the 1 s delay; the next 0.1 s brings the total to 1.05 s, past it.
    world.StepSeconds(0.95f);
    EXPECT_EQ(e->lastInt, 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(e->lastInt, 1);
    EXPECT_FALSE(e->IsInvoking("Poke"));

    e->InvokeRepeating("Poke", 0.5f, 0.5f);
    // The first call comes at 0.5 s and the next ones every 0.5 s: 0.5, 1.0, 1.5 and 2.0 make
    // four, taking lastInt from 1 to 5. The extra 0.01 s keeps the fourth call clear of rounding
    // at the 2 s mark.
    world.StepSeconds(2.01f);
    EXPECT_EQ(e->lastInt, 5);
    e->CancelInvoke("Poke");
    world.StepSeconds(2.0f);
    EXPECT_EQ(e->lastInt, 5);
}

TEST(TypeRegistry, AnOperationOverloadedOnItsArgumentPicksTheFormByTheCall) {
    engine::World world;
    auto* c = world.CreateGameObject("C")->AddComponent<Closer>();
    ASSERT_EQ(c->type().ops.size(), 1u);
    // The shared entry reports the kind of the form that takes an argument, although the plain one
    // was bound first.
    EXPECT_EQ(c->type().FindOp("Close")->arg, engine::ArgKind::Float);

    EXPECT_TRUE(c->CallOp("Close"));
    EXPECT_EQ(c->closed, 1);
    EXPECT_EQ(c->delay, -1);
    // The delayed form schedules the plain one by name, which must not reschedule itself.
    EXPECT_TRUE(c->CallOp("Close", 2));
    EXPECT_EQ(c->delay, 2.0f);
    EXPECT_EQ(c->closed, 1);
    // 2.1 s passes the 2 s delay once, so closed goes from 1 to 2; the 3 s after that would reveal
    // a call that had scheduled another.
    world.StepSeconds(2.1f);
    EXPECT_EQ(c->closed, 2);
    world.StepSeconds(3.0f);
    EXPECT_EQ(c->closed, 2);

    // Scenes may bind either form.
    engine::EventList list;
    engine::LoadContext ctx;
    // The list is read but not fired: the check is that both entries, one without "arg" and one
    // with the integer 3 for a float parameter, are accepted without an error.
    engine::FieldCodec<engine::EventList>::Read(list, nlohmann::json::parse(R"([
        {"target": "C", "component": "Closer", "op": "Close"},
        {"target": "C", "component": "Closer", "op": "Close", "arg": 3}])"),
                                                ctx, "onDone");
    EXPECT_FALSE(ctx.HasErrors()) << ctx.Errors().front();
}

}  // namespace
