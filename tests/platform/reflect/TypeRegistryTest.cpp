/*
 * Checks how the process-wide TypeRegistry takes registrations, and how it reads, creates and
 * clones objects through them. The registry outlives a single test, so the cases use separate
 * instantiations of one template, Twice<N>, each with its own C++ type and name. Fields are
 * chained onto Register; ReadFields then fills a record from JSON, with a LoadContext at hand for
 * values that refer to something else. A reference that cannot be followed comes out as a
 * LoadError carrying the JSON path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/LoadError.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Halden {
namespace {

// Each case registers its own type, so that a case's first registration
// never meets another case's.
template <int N>
struct Twice {
    int count = 0;
    float speed = 1.0f;
    SceneObject* target = nullptr;
};

// Leaves target out, so that a later registration can differ by adding it. N picks both the C++
// type and the name: RegisterFirst<3>() ties Twice<3> to "Twice3".
template <int N>
void RegisterFirst() {
    TypeRegistry::Instance()
        .Register<Twice<N>>("Twice" + std::to_string(N))
        .Field("count", &Twice<N>::count)
        .Field("speed", &Twice<N>::speed);
}

TEST(TypeRegistry, RegisteringTheSameFieldsAgainIsHarmless) {
    RegisterFirst<0>();
    RegisterFirst<0>();
    // Still two fields: a second registration that appended would give 4.
    EXPECT_EQ(TypeRegistry::Instance().Get<Twice<0>>().fields.size(), 2u);
}

TEST(TypeRegistryDeathTest, ASecondRegistrationWithOtherFieldsStopsNamingTheType) {
    struct Case {
        const char* what;
        // Kept as a function so that building the table runs nothing; each call is expected to end
        // the process.
        std::function<void()> again;
    };
    // Done ahead of the loop, so that the statement under EXPECT_DEATH holds nothing but the
    // conflicting second registration.
    RegisterFirst<1>();
    RegisterFirst<2>();
    RegisterFirst<3>();
    RegisterFirst<4>();
    RegisterFirst<5>();
    const Case cases[] = {
        {"a field more",
         [] {
             TypeRegistry::Instance()
                 .Register<Twice<1>>("Twice1")
                 .Field("count", &Twice<1>::count)
                 .Field("speed", &Twice<1>::speed)
                 .Field("target", &Twice<1>::target);
         }},
        {"a field less",
         [] { TypeRegistry::Instance().Register<Twice<2>>("Twice2").Field("count", &Twice<2>::count); }},
        {"a renamed field",
         [] {
             TypeRegistry::Instance()
                 .Register<Twice<3>>("Twice3")
                 .Field("count", &Twice<3>::count)
                 .Field("velocity", &Twice<3>::speed);
         }},
        {"a field made required",
         [] {
             TypeRegistry::Instance()
                 .Register<Twice<4>>("Twice4")
                 .Field("count", &Twice<4>::count)
                 .Required("speed", &Twice<4>::speed);
         }},
        {"another name", [] { TypeRegistry::Instance().Register<Twice<5>>("Other5"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT_DEATH runs the call in a child process, so this one survives and the loop goes
        // on. The pattern is matched against the child's error output. In the last case it asks
        // for the name registered first, Twice5, although the call passes Other5.
        EXPECT_DEATH(c.again(), "Twice[0-9]");
    }
}

// A data asset's file has no scene objects to point at.
struct NoScene : LoadContext {
    NoScene() : LoadContext("plain.asset.json") {}
    Asset* ResolveAsset(std::type_index, std::string_view) override { return nullptr; }
};

TEST(TypeRegistry, ASceneReferenceOutsideASceneFileFailsTheLoad) {
    TypeRegistry::Instance().Register<Twice<6>>("Twice6").Field("target", &Twice<6>::target);
    Twice<6> record;
    NoScene ctx;
    try {
        TypeRegistry::Instance().ReadFields(TypeRegistry::Instance().Get<Twice<6>>(), &record,
                                            nlohmann::json{{"target", "Canvas/Shop"}}, ctx);
        // FAIL records the failure and returns from the test; by default it throws nothing, so the
        // handler below sees just what ReadFields threw.
        FAIL() << "the load went through";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.jsonPath(), "/target");
        EXPECT_NE(e.message().find("cannot refer to one"), std::string::npos) << e.message();
    }
}

// A record whose registered base is not its first sub-object, with fields
// of its own and one it inherits: each field is found from the base pointer
// the loaders hand over, and a copy is a whole copy.
struct Padding {
    // Takes up room ahead of Part inside Offset, which sets the two addresses apart. It starts at
    // zero so that a write to a wrong address can show.
    double filler[3] = {};
    virtual ~Padding() = default;
};
struct Part {
    // Offsets are owned and deleted through Part pointers below, which needs a virtual destructor.
    // It also makes Part polymorphic, as the dynamic_cast requires.
    virtual ~Part() = default;
    std::string label;
};
struct Offset : Padding, Part {
    int count = 0;
    glm::vec3 place{0.0f};
    std::vector<float> steps;
};

TEST(TypeRegistry, FieldsAreReadThroughABaseThatIsNotTheFirstSubObject) {
    // The type of &Offset::label is std::string Part::*, because label is declared in Part. That
    // is why this field spells out its value type, while the other three are members of Offset
    // itself.
    TypeRegistry::Instance()
        .Register<Offset, Part>("Offset")
        .Field<std::string>("label", &Offset::label)
        .Field("count", &Offset::count)
        .Field("place", &Offset::place)
        .Field("steps", &Offset::steps);
    const TypeInfo& info = TypeRegistry::Instance().Get<Offset>();
    std::unique_ptr<Part> made = TypeRegistry::Instance().Create<Part>("Offset");
    ASSERT_NE(made, nullptr);
    // Confirms the premise of the test. Both sides go to void* because comparing a Part* with an
    // Offset* directly would convert one to the other and find them equal.
    ASSERT_NE(static_cast<void*>(made.get()), static_cast<void*>(static_cast<Offset*>(made.get())));
    NoScene ctx;
    TypeRegistry::Instance().ReadFields(
        info, made.get(),
        nlohmann::json{{"label", "west"}, {"count", 7}, {"place", {1, 2, 3}}, {"steps", {0.5, 1.5}}}, ctx);
    const std::unique_ptr<Part> copy = TypeRegistry::Instance().Clone<Part>(*made);
    for (const Part* part : {made.get(), copy.get()}) {
        // A copy cut down to its Part would make this cast throw std::bad_cast.
        const auto& read = dynamic_cast<const Offset&>(*part);
        EXPECT_EQ(read.label, "west");
        EXPECT_EQ(read.count, 7);
        EXPECT_EQ(read.place, glm::vec3(1, 2, 3));
        EXPECT_EQ(read.steps, (std::vector<float>{0.5f, 1.5f}));
        EXPECT_EQ(read.filler[0], 0.0);
    }
}

}  // namespace
}  // namespace Halden
