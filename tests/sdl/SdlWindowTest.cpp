/*
 * Pushes key events into SDL's own queue and pumps them through a real window, to check how a key
 * press becomes a request the game can take. Each request is a latch: a pump sets it and the
 * matching Take call reads and clears it.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/Input.h"
#include "engine/sdl/PointerFilter.h"
#include "engine/sdl/SdlLibrary.h"

namespace mino {
namespace {

// The window's keys, pressed as SDL delivers them, on SDL's dummy video driver: no display, and
// no GL driver loaded (whose own allocations the leak check would count).
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hint has to be in place before SDL starts, since the video driver is chosen then.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    sdl.emplace(true);
    window.emplace("test", WindowPlacement{});
  }
  void TearDown() override {
    // The window goes before the library, as it needs SDL running to be destroyed.
    window.reset();
    sdl.reset();
    SDL_ResetHints();
  }
  void Press(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    ASSERT_TRUE(window->PumpEvents(pointer));
  }

  std::optional<SdlLibrary> sdl;
  std::optional<SdlWindow> window;
  Input input;
  PointerFilter pointer{input};
};

TEST_F(SdlWindowTest, EachKeyIsTakenOnceAndOnlyByItsOwnRequest) {
  const struct {
    SDL_Keycode key;
    bool stateDump, back;
  } cases[] = {{SDLK_F12, true, false}, {SDLK_ESCAPE, false, true}, {SDLK_AC_BACK, false, true}, {SDLK_a, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    Press(c.key);
    EXPECT_EQ(window->TakeStateDumpPress(), c.stateDump);
    EXPECT_EQ(window->TakeBackPress(), c.back);
    // Asking again without a new press shows that the first take cleared it.
    EXPECT_FALSE(window->TakeStateDumpPress());
    EXPECT_FALSE(window->TakeBackPress());
  }
}

TEST_F(SdlWindowTest, AHeldKeyRepeatingAsksOnce) {
  Press(SDLK_F12);
  EXPECT_TRUE(window->TakeStateDumpPress());
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.sym = SDLK_F12;
  repeat.key.repeat = 1;
  SDL_PushEvent(&repeat);
  // SDL_PushEvent copies the event, so one struct can be queued twice.
  SDL_PushEvent(&repeat);
  ASSERT_TRUE(window->PumpEvents(pointer));
  EXPECT_FALSE(window->TakeStateDumpPress());
}

}  // namespace
}  // namespace mino
