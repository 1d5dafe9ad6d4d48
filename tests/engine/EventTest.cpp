/*
 * Checks the order in which an event calls its handlers, and what happens when handlers subscribe
 * or unsubscribe during a raise.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Event.h"

namespace mino {
namespace {

TEST(Event, RaisesInSubscriptionOrderWithItsArguments) {
  Event<int> e;
  std::string log;
  e.Subscribe([&](int v) { log += "a" + std::to_string(v); });
  e.Subscribe([&](int v) { log += "b" + std::to_string(v); });
  e.Raise(7);
  EXPECT_EQ(log, "a7b7");
}

TEST(Event, AHandlerRemovedBeforeItsTurnIsSkipped) {
  Event<> e;
  std::string log;
  Event<>::Token b = 0;
  // The token is captured by reference because it is only assigned on the next line. The second
  // raise unsubscribes it again, which must leave the other two handlers alone.
  e.Subscribe([&] { log += "a"; e.Unsubscribe(b); });
  b = e.Subscribe([&] { log += "b"; });
  e.Subscribe([&] { log += "c"; });
  e.Raise();
  e.Raise();
  EXPECT_EQ(log, "acac");
  EXPECT_EQ(e.size(), 2u);
}

TEST(Event, AHandlerAddedDuringARaiseWaitsForTheNextRaise) {
  Event<> e;
  std::string log;
  bool added = false;
  e.Subscribe([&] {
    log += "a";
    // The flag limits this to one added handler, so the raises log "a" and then "an".
    if (!added) {
      added = true;
      e.Subscribe([&] { log += "n"; });
    }
  });
  e.Raise();
  EXPECT_EQ(log, "a");
  e.Raise();
  EXPECT_EQ(log, "aan");
}

TEST(Event, AHandlerMayUnsubscribeItself) {
  Event<> e;
  std::string log;
  Event<>::Token self = 0;
  e.Subscribe([&] { log += "a"; });
  self = e.Subscribe([&] { log += "s"; e.Unsubscribe(self); });
  e.Subscribe([&] { log += "c"; });
  e.Raise();
  e.Raise();
  // The first raise still reaches c although the entry just before it was removed while running.
  EXPECT_EQ(log, "asc" "ac");
  EXPECT_EQ(e.size(), 2u);
}

TEST(Event, AHandlerAddedAndRemovedDuringOneRaiseIsNeverCalled) {
  Event<> e;
  int calls = 0;
  // Both raises add and remove a handler, so a call made late, in the second raise, would be
  // counted too.
  e.Subscribe([&] {
    Event<>::Token t = e.Subscribe([&] { ++calls; });
    e.Unsubscribe(t);
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace mino
