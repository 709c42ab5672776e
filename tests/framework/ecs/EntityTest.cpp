/*
 * Follows records from a holder component to a live entity: ToEntity turns the holder's list into
 * an entity, which then finds records by type and answers masks, while a record can name its owner
 * in return. Holder sets up the list without converting it, so a test picks the moment of
 * conversion, and MaskOf builds the masks to ask with. Other tests copy a template's subtree and
 * convert the copy, or read a holder from JSON. The registry has to be built before any of this,
 * because masks take their size and bits from it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/ecs/ComponentMask.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "platform/reflect/CloneMap.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneLoadContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/framework/ecs/FrameworkTestTypes.hpp"

using namespace Orvane;
using namespace PlomaTest;

namespace {

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestRegistry(); }

    // Nothing here asks for a conversion; callers do that with ToEntity. The holder owns the
    // records it is given, and the returned pointer is a plain one to a component on an object of
    // the fixture's scene.
    EntityComponent* Holder(const char* name, std::vector<std::unique_ptr<IComponent>> records) {
        auto* holder = scene.CreateObject(name)->AddComponent<EntityComponent>();
        holder->components = std::move(records);
        return holder;
    }

    // Folds the bit of each type into one mask sized to the registered component count: {Alpha,
    // Gamma} gives two bits, {} gives none.
    static ComponentMask MaskOf(std::initializer_list<std::type_index> types) {
        ComponentMask mask(ECSDefinition::ComponentCount());
        for (auto type : types) {
            mask.Add(ECSDefinition::GetComponentBit(type));
        }
        return mask;
    }

    // gtest constructs the fixture anew for each test, so no objects carry over. The raw pointers
    // the tests keep are good only while this scene lives.
    Halden::Scene scene;
};

}  // namespace

TEST_F(EntityTest, RecordsAreFoundBySlotAndTargetsTestEveryFlag) {
    EntityComponent* holder = Holder("e", Records(Record<Alpha>(1), Record<Beta>(2)));
    Entity* entity = holder->ToEntity();
    EXPECT_EQ(entity->sceneObject, holder->sceneObject());
    EXPECT_EQ(entity->transform, &holder->sceneObject()->transform());
    EXPECT_EQ(entity->GetComponent<Alpha>(), holder->components[0].get());
    EXPECT_EQ(entity->GetComponent<Beta>()->value, 2);
    EXPECT_EQ(entity->GetComponent<Gamma>(), nullptr);

    Gamma* gamma = reinterpret_cast<Gamma*>(entity);  // any non-null value: it must be cleared
    EXPECT_FALSE(entity->TryGetComponent(gamma));
    EXPECT_EQ(gamma, nullptr);
    Beta* beta = nullptr;
    EXPECT_TRUE(entity->TryGetComponent(beta));
    EXPECT_EQ(beta, holder->components[1].get());

    struct Case {
        std::initializer_list<std::type_index> target;
        bool held;
    };
    // {Alpha, Gamma} fails although Alpha is there, since one missing flag is enough. The empty
    // target asks for nothing and is held.
    const Case cases[] = {{{}, true},
                          {{typeid(Alpha)}, true},
                          {{typeid(Alpha), typeid(Beta)}, true},
                          {{typeid(Gamma)}, false},
                          {{typeid(Alpha), typeid(Gamma)}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(entity->HasComponents(MaskOf(c.target)), c.held) << c.target.size() << " types";
    }

    // A second record of a type replaces the first in its slot.
    auto replacement = std::make_unique<Alpha>();
    // The entity gets a plain pointer while `replacement` goes on owning the record, so this slot
    // may be read only as long as the local lives.
    entity->AddComponent(replacement.get());
    EXPECT_EQ(entity->GetComponent<Alpha>(), replacement.get());
}

TEST_F(EntityTest, ConversionHappensOnceAndTheLastRecordOfATypeWins) {
    // Alpha(1) and Alpha(3) compete for one slot. It is filled in list order, so it ends up with
    // the record at index 2 and reads 3.
    EntityComponent* holder = Holder("e", Records(Record<Alpha>(1), Record<Beta>(2), Record<Alpha>(3)));
    Entity* entity = holder->ToEntity();
    EXPECT_EQ(holder->owner(), entity);
    EXPECT_EQ(entity->GetComponent<Alpha>()->value, 3);
    // The earlier one is still owned by the entity, but no slot reaches it.
    for (const auto& record : holder->components) {
        EXPECT_EQ(record->owner(), entity);
    }

    // Later calls (a pooled object reactivated) give the same entity, records untouched.
    holder->components[2]->SetOwner(nullptr);
    // The owner cleared by hand is a probe: if hiding and showing the object, or the next
    // ToEntity, converted the holder again, record 2 would name the entity once more and the null
    // check below would fail.
    holder->sceneObject()->SetActive(false);
    holder->sceneObject()->SetActive(true);
    EXPECT_EQ(holder->ToEntity(), entity);
    EXPECT_EQ(holder->components[2]->owner(), nullptr);
    EXPECT_EQ(entity->GetComponent<Alpha>()->value, 3);

    Entity* empty = Holder("empty", {})->ToEntity();
    EXPECT_TRUE(empty->HasComponents(MaskOf({})));
    EXPECT_FALSE(empty->HasComponents(MaskOf({typeid(Alpha)})));
    EXPECT_FALSE(empty->HasComponents(MaskOf({typeid(Beta)})));
    EXPECT_EQ(empty->GetComponent<Alpha>(), nullptr);
    EXPECT_EQ(empty->GetComponent<Gamma>(), nullptr);
    // An entity without records still carries its group ids, four zeros here; the test types
    // declare four groups.
    EXPECT_EQ(empty->groupIds, std::vector<std::int32_t>(4, 0));
}

// A record keeps its owner's number, and owner() looks that number up when asked. Destroying the
// entity is therefore enough to make the record read null, without anyone visiting the record.
TEST_F(EntityTest, ARecordFindsItsOwnerByNumberAndNumbersAreReused) {
    Alpha record;
    auto first = std::make_unique<Entity>();
    auto second = std::make_unique<Entity>();
    EXPECT_NE(first->index(), second->index());
    record.SetOwner(first.get());
    EXPECT_EQ(record.owner(), first.get());
    record.SetOwner(second.get());
    EXPECT_EQ(record.owner(), second.get());

    // A destroyed owner reads as none, not as freed memory; its number goes to the next entity.
    const std::uint32_t freed = second->index();
    second.reset();
    EXPECT_EQ(record.owner(), nullptr);
    auto third = std::make_unique<Entity>();
    EXPECT_EQ(third->index(), freed);
    record.SetOwner(third.get());
    EXPECT_EQ(record.owner(), third.get());
    EXPECT_EQ(Entity::AtIndex(first->index()), first.get());
}

TEST_F(EntityTest, TemplateCopyCopiesRecordsAndRewiresTheirReferences) {
    Halden::SceneObject* outside = scene.CreateObject("outside");
    EntityComponent* holder =
        Holder("template", Records(Record<Alpha>(7), Record<Alpha>(8), Record<Beta>(9)));
    Halden::SceneObject* child = scene.CreateObject("child", &holder->sceneObject()->transform());
    // One target lies inside the copied subtree and one outside it, because the two must end
    // differently: the inner reference moves to the copied child, the outer one still names the
    // same object.
    static_cast<Alpha*>(holder->components[0].get())->target = &child->transform();
    static_cast<Alpha*>(holder->components[1].get())->target = &outside->transform();
    // Converted before the copy is made, so that the template's holder and records do have an
    // owner. The null owners found on the copy then show that ownership is not carried over.
    Entity* original = holder->ToEntity();

    Halden::CloneMap map;
    auto copyObject = Halden::CopySubtree(*holder->sceneObject(), map);
    auto* copy = copyObject->GetComponent<EntityComponent>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->components.size(), 3u);
    EXPECT_EQ(copy->owner(), nullptr);
    for (std::size_t i = 0; i < 3; ++i) {
        IComponent* from = holder->components[i].get();
        IComponent* to = copy->components[i].get();
        EXPECT_NE(to, from);
        EXPECT_EQ(typeid(*to), typeid(*from));
        EXPECT_EQ(to->owner(), nullptr) << "a copied record belongs to no entity yet";
        EXPECT_EQ(map.Map(from), to) << "record " << i << " is paired with its copy";
    }
    auto* first = static_cast<Alpha*>(copy->components[0].get());
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(first->target, &copyObject->transform().GetChild(0)->sceneObject()->transform());
    EXPECT_EQ(static_cast<Alpha*>(copy->components[1].get())->target, &outside->transform());
    EXPECT_EQ(static_cast<Beta*>(copy->components[2].get())->value, 9);

    // Adopt takes the copy over and returns a plain pointer, so from here on the object is reached
    // through `placed` and no longer through `copyObject`.
    Halden::SceneObject* placed = scene.Adopt(std::move(copyObject));
    Entity* converted = placed->GetComponent<EntityComponent>()->ToEntity();
    EXPECT_NE(converted, original);
    // The copied list holds Alpha 7 and Alpha 8, and the later one takes the slot as in any
    // conversion.
    EXPECT_EQ(converted->GetComponent<Alpha>()->value, 8);
    // The template is untouched.
    EXPECT_EQ(static_cast<Alpha*>(holder->components[0].get())->target, &child->transform());
    EXPECT_EQ(holder->components[0]->owner(), original);
}

namespace {
// Resolves every object and asset reference to null, which is enough for JSON that holds only
// plain values and lets a holder be read without a scene.
class NoSceneContext : public Halden::SceneLoadContext {
public:
    NoSceneContext() : SceneLoadContext("holder.json") {}
    Halden::SceneObject* ResolveObject(std::string_view) override { return nullptr; }
    Halden::Asset* ResolveAsset(std::type_index, std::string_view) override { return nullptr; }
};
}  // namespace

TEST_F(EntityTest, AuthoredHolderKeepsItsRecordsInFileOrder) {
    const auto& info = Halden::TypeRegistry::Instance().Get<EntityComponent>();
    EntityComponent holder;
    NoSceneContext ctx;
    // The file order is Beta, Alpha, Gamma, unlike the order in which the types are declared. The
    // values checked below would differ if the records were sorted by type on the way in.
    Halden::TypeRegistry::Instance().ReadFields(
        info, static_cast<Halden::Component*>(&holder),
        nlohmann::json::parse(R"({"components": [{"type": "TestBeta", "value": 2},
                                                 {"type": "TestAlpha", "value": 1},
                                                 {"type": "TestGamma", "weight": 0.5}]})"),
        ctx);
    ASSERT_EQ(holder.components.size(), 3u);
    EXPECT_EQ(static_cast<Beta*>(holder.components[0].get())->value, 2);
    EXPECT_EQ(static_cast<Alpha*>(holder.components[1].get())->value, 1);
    EXPECT_EQ(static_cast<Gamma*>(holder.components[2].get())->weight, 0.5f);

    // EntityComponent is a type the registry knows, but it is no record, so a known name alone
    // must not get it into the list.
    EntityComponent bad;
    EXPECT_ANY_THROW(Halden::TypeRegistry::Instance().ReadFields(
        info, static_cast<Halden::Component*>(&bad),
        nlohmann::json::parse(R"({"components": [{"type": "EntityComponent"}]})"), ctx));
}
