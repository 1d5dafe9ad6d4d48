/*
 * The cosine keeps alpha between 0.8 and 1, one swing taking 2π, about 6.3 s.
 */
#include "fx/TitleFlicker.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"

namespace mino {

void TitleFlicker::Awake() {
  if (!cg) cg = &node().fadeGroup();
}

void TitleFlicker::Update() { cg->alpha = 0.9f + 0.1f * static_cast<float>(std::cos(time().time)); }

}  // namespace mino
