// The physics components as content names them.
#include "tests/unit/engine/physics/PhysicsFixture.h"

#include "engine/content/TemplateAsset.h"
#include "engine/physics/PhysicsComponents.h"

namespace engine::testing {
namespace {

// Parses a template written as JSON, instantiates it through the app and reads the fields back
// from the components on the new node. SetUp registers the physics components first, so that the
// type names in the template can be resolved.
class PhysicsComponentsTest : public PhysicsFixture {
protected:
    void SetUp() override { RegisterPhysicsComponents(); }
};

TEST_F(PhysicsComponentsTest, GivenTemplateWithPhysicsComponents_WhenInstantiated_ThenTheFieldsAreSet) {
    const auto asset = TemplateAsset::Parse("Prefab/Test/Physics", R"({
        "name": "thing",
        "components": [
            {"type": "RigidBody2D", "bodyType": "Kinematic", "velocity": [1, 2], "linearDamping": 0.5},
            {"type": "BoxCollider2D", "size": [2, 3], "offset": [0.5, 0], "isTrigger": true},
            {"type": "CircleCollider2D", "radius": 0.25, "enabled": false},
            {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}
        ]})");
    Node* n = app->Instantiate(*asset);
    // Fatal on purpose, as is the body check below: the lines after them dereference the pointers.
    ASSERT_NE(n, nullptr);
    const auto* body = n->Get<RigidBody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Type(), BodyType::Kinematic);
    EXPECT_EQ(body->Velocity(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(body->LinearDamping(), 0.5f);
    const auto* box = n->Get<BoxCollider2D>();
    EXPECT_EQ(box->Size(), (Vec2{2, 3}));
    EXPECT_EQ(box->Offset(), (Vec2{0.5f, 0}));
    EXPECT_TRUE(box->IsTrigger());
    // Being live takes more than having the fields set. The box is live on the instantiated node,
    // while the circle on the same node isn't, because its template says "enabled": false.
    EXPECT_TRUE(box->Live());
    const auto* circle = n->Get<CircleCollider2D>();
    EXPECT_FLOAT_EQ(circle->Radius(), 0.25f);
    EXPECT_FALSE(circle->Enabled());
    EXPECT_FALSE(circle->Live());
    EXPECT_EQ(n->Get<PolygonCollider2D>()->Points().size(), 3u);
    EXPECT_EQ(box->TypeName(), "BoxCollider2D");
}

}  // namespace
}  // namespace engine::testing
