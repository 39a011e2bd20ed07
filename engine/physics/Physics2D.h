#pragma once
// 2-D physics of the world: Box2D bodies behind RigidBody2D and Collider2D
// components, stepped at the fixed rate, with trigger enter/stay/exit and
// world pointer events delivered to the nodes' components.
#include <memory>

namespace engine {

class Input;
class Camera2D;

class Physics2D {
public:
    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// One fixed step of `dt` seconds: node poses to bodies, the solver,
    /// bodies back to nodes, then the trigger callbacks.
    void Step(float dt);
    /// World pointer enter/exit/up-as-button for this frame's pointer.
    void ProcessPointer(const Input& input, const Camera2D* camera);

    /// The physics of the running app.
    static Physics2D* Current();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
