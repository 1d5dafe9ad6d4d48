#pragma once

namespace mino {

class TotalManager;

// Gives the hub's effect pools and its floating-text pool their templates: each effect is an icon
// that pops, grows, drifts and fades, returning to its pool by itself; the floating text is a
// bold label that pops in, rises and fades (TextAlarmScript). Build it after HubPoolsBuilder.
class EffectPoolsBuilder {
 public:
  static void Build(TotalManager& hub);
};

}  // namespace mino
