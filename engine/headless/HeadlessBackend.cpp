/*
 * Draws in software into a memory surface and takes frame time and input from the caller instead
 * of a timer and devices. Injected events wait in a queue until PollEvents hands them over in
 * order. Presenting finishes the renderer's frame and counts it, and text input is just a
 * remembered rectangle.
 */
#include "engine/headless/HeadlessBackend.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/sdl/SdlRenderer.h"

namespace engine {

void HeadlessBackend::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

HeadlessBackend::HeadlessBackend(const HeadlessOptions& options) : m_FrameDtSec(options.frameDtSec) {
    if (options.screenSize.x <= 0 || options.screenSize.y <= 0)
        throw std::invalid_argument("headless screen size must be positive, got " +
                                    std::to_string(options.screenSize.x) + "x" + std::to_string(options.screenSize.y));
    // The initialiser list stored the frame time unchecked; this call applies the same check as
    // later changes.
    SetFrameDt(options.frameDtSec);
    m_Surface.reset(SDL_CreateRGBSurfaceWithFormat(0, options.screenSize.x, options.screenSize.y, 32,
                                                   SDL_PIXELFORMAT_ARGB8888));
    if (!m_Surface) throw std::runtime_error(std::string("cannot create the offscreen surface: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(m_Surface.get());
    // A throw here still frees the surface, because members already constructed are destroyed.
    if (!renderer) throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    m_Renderer = std::make_unique<SdlRenderer>(renderer, false, options.fonts);
}

// Defined here because destroying the unique_ptr needs the complete SdlRenderer type, which the
// header only declares.
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::SetFrameDt(double dtSec) {
    // Written as a negation so that NaN is rejected too; `dtSec <= 0` would let it through.
    if (!(dtSec > 0)) throw std::invalid_argument("headless frame time must be positive, got " + std::to_string(dtSec));
    m_FrameDtSec = dtSec;
}

void HeadlessBackend::PollEvents(Input& input) {
    for (InputEvent& e : m_Injected) input.Push(std::move(e));
    // The events were moved from, so the queue is emptied and each one is delivered once.
    m_Injected.clear();
}

Vec2i HeadlessBackend::ScreenSize() const { return m_Renderer->OutputSize(); }

Renderer2D& HeadlessBackend::Renderer() { return *m_Renderer; }

void HeadlessBackend::Present() {
    m_Renderer->Present();
    ++m_Presented;
}

void HeadlessBackend::StartTextInput(const Rect& screenRect) { m_TextInputRect = screenRect; }

void HeadlessBackend::StopTextInput() { m_TextInputRect.reset(); }

std::unique_ptr<HeadlessBackend> MakeHeadlessBackend(const HeadlessOptions& options) {
    return std::make_unique<HeadlessBackend>(options);
}

}  // namespace engine
