#pragma once
#include <vector>

#include "core/ConcentrateHighlightStruct.h"
#include "engine/Behaviour.h"

namespace mino {

struct FadeGroup;
struct Image;
class Node;
class ObjectPooler;

// The focus highlight: lifts chosen elements in front of a dimming veil, leaving a placeholder
// of the same size in each one's place so the layout around it does not shift. While anything is
// lifted the hub's press test reports nothing, so no other element can be pressed.
class ConcentrateHighlighter : public Behaviour {
 public:
  static constexpr float veilSpeed = 5;  // opacity per second: in or out within 0.2 s

  ObjectPooler* op = nullptr;         // placeholders; their template is an empty sized node
  Node* highlightParent = nullptr;    // the layer in front of the veil
  FadeGroup* cg = nullptr;            // the veil's opacity
  Image* image = nullptr;             // the veil's picture; switched off while the veil is gone
  bool gradientOn = false;            // at least one element is lifted: CheckIsClicked reports nothing
  std::vector<ConcentrateHighlightStruct> highLightList;  // lifted elements, in lifting order

  // Lifts `element` in front of the veil, keeping its place on screen. An element already lifted
  // stays as it is.
  void MakeHighLight(Node* element);
  // Puts every lifted element back under its old parent at its old place, in lifting order.
  void EndHighLightAll();

  void Update() override;

 private:
  bool IsLifted(const Node* element) const;
};

}  // namespace mino
