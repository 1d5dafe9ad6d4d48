#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace mino {

// An ordered list of handlers raised in subscription order. Handlers may subscribe or
// unsubscribe while the event is being raised: a handler removed before its turn is skipped,
// one added during a raise is first called by the next raise. Raising never allocates.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint32_t;

  Token Subscribe(Handler handler) {
    // While raising, the walked list must not reallocate under the running handler.
    (raiseDepth > 0 ? pending : entries).push_back({++lastToken, std::move(handler)});
    return lastToken;
  }

  void Unsubscribe(Token token) {
    for (auto* list : {&entries, &pending})
      for (auto& e : *list)
        if (e.token == token) e.token = 0;
    if (raiseDepth == 0) Settle();
  }

  void Clear() {
    for (auto* list : {&entries, &pending})
      for (auto& e : *list) e.token = 0;
    if (raiseDepth == 0) Settle();
  }

  void Raise(Args... args) {
    ++raiseDepth;
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].token != 0) entries[i].handler(args...);
    if (--raiseDepth == 0) Settle();
  }

  size_t size() const {
    size_t n = 0;
    for (auto* list : {&entries, &pending})
      for (auto& e : *list) n += e.token != 0;
    return n;
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  void Settle() {
    std::erase_if(entries, [](const Entry& e) { return e.token == 0; });
    for (auto& e : pending)
      if (e.token != 0) entries.push_back(std::move(e));
    pending.clear();
  }
  std::vector<Entry> entries;
  std::vector<Entry> pending;
  Token lastToken = 0;
  int raiseDepth = 0;
};

}  // namespace mino
