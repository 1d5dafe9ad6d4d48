#pragma once
#include <string>
#include <unordered_map>

namespace mino {

// The icon names pictures use, each with the emoji text that draws it (the content's icon map).
class IconTable {
 public:
  void Set(std::string name, std::string emoji) { icons[std::move(name)] = std::move(emoji); }
  // The emoji for `name`, or null when the table has no such icon.
  const std::string* Find(const std::string& name) const {
    auto it = icons.find(name);
    return it == icons.end() ? nullptr : &it->second;
  }
  size_t size() const { return icons.size(); }

 private:
  std::unordered_map<std::string, std::string> icons;
};

}  // namespace mino
