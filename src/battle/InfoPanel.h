#pragma once
#include <cstdint>

namespace mino {

class ArtifactSlotScript;
class Node;
class SkillSlotScript;
class TetrisCardScript;
class TokenScript;

// The detail panel as the battle, the skills and the artifacts open it (TokenInfoPanelScript is
// it): Show it, then fill it with the pressed thing's text.
class InfoPanel {
 public:
  enum class StatusItems : int32_t { hp = 0, mp = 1, monster = 2, lv = 3, rune = 4 };

  virtual void Show() = 0;
  virtual void GetTokenInfoFrom(TokenScript* token) = 0;
  virtual void GetCardInfoFrom(TetrisCardScript* card) = 0;
  virtual void GetCardInfoFromInventory(TetrisCardScript* card) = 0;
  virtual void GetSkillInfoFrom(SkillSlotScript* skill) = 0;
  virtual void GetSkillInfoFromInventory(SkillSlotScript* skill) = 0;
  virtual void GetArtifactInfo(ArtifactSlotScript* artifact) = 0;
  virtual void ShowStatusItem(StatusItems item, Node* box) = 0;

 protected:
  ~InfoPanel() = default;
};

}  // namespace mino
