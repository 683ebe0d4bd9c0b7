// The SDL subsystems an owner starts are quit again when it goes, and only its own start:
// SDL counts the starts, so an owner that quits more than it started (SDL_Quit, say) would
// stop a subsystem another owner still holds.
#include <SDL.h>
#include <gtest/gtest.h>

#include "bench/view/sdl_handles.h"

namespace view {
namespace {

TEST(SdlSubsystems, EachOwnerQuitsTheStartItMadeAndNoOther) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_TIMER), 0u) << "started before the test";
  {
    const SdlSubsystems outer(SDL_INIT_TIMER);
    ASSERT_TRUE(outer.started()) << SDL_GetError();
    {
      const SdlSubsystems inner(SDL_INIT_TIMER);
      EXPECT_TRUE(inner.started());
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_TIMER), 0u) << "the outer owner's start was quit too";
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_TIMER), 0u) << "still running after its owner went";
}

}  // namespace
}  // namespace view
