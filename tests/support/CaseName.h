#pragma once
#include <algorithm>
#include <string>

namespace mino {

// Names each case of a parameterised test after its `name` field (spaces written as underscores,
// which test names cannot hold), so a failure says which row of the table it was.
struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    std::string name(info.param.name);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
  }
};

}  // namespace mino
