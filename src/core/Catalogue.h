#pragma once
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace mino {

// One content catalogue: rows in file order, looked up by their key field and, for
// the catalogues that rewards draw from, by rank. The owning manager holds one and exposes the
// lookups under their game names, e.g.
//   SkillDictStruct FindSkillRawDataFromDict(SkillCode c) const { return skillRawDict.Find(c); }
//   SkillCode GetRandomSkillFromDict(int rank) { return skillRawDict.RandomByRank(rank, random); }
// Row must be a plain record whose value-initialisation is the all-zero, all-empty row.
template <class Row, auto KeyMember, auto RankMember = nullptr>
class Catalogue {
 public:
  using RowType = Row;
  using Key = std::remove_cvref_t<decltype(std::declval<const Row&>().*KeyMember)>;
  static constexpr bool hasRank = !std::is_null_pointer_v<decltype(RankMember)>;

  Catalogue() = default;
  explicit Catalogue(std::vector<Row> rows) : rowsInner(std::move(rows)) {}

  const std::vector<Row>& rows() const { return rowsInner; }
  void setRows(std::vector<Row> rows) { rowsInner = std::move(rows); }

  // The first row whose key equals `key`, or null. For per-frame readers that need one field
  // and should not copy three strings.
  const Row* FindPtr(Key key) const {
    for (const Row& r : rowsInner)
      if (r.*KeyMember == key) return &r;
    return nullptr;
  }

  // A copy of the first row whose key equals `key`; when none does, a row with every field
  // zero or empty (its key too), as the Find...FromDict operations return.
  Row Find(Key key) const {
    const Row* r = FindPtr(key);
    return r ? *r : Row{};
  }

  // How many rows have this rank.
  int CountOfRank(int rank) const
    requires hasRank
  {
    int n = 0;
    for (const Row& r : rowsInner)
      if (r.*RankMember == rank) ++n;
    return n;
  }

  // The key of a row drawn uniformly among the rows of `rank`: the distribution of the
  // "pick any row, repeat until the rank matches", from exactly one int draw and without its
  // unbounded loop. A rank that no row has returns the zero key (Key{}) and draws nothing;
  // the loader guarantees the ranks that rewards ask for.
  Key RandomByRank(int rank, Random& random) const
    requires hasRank
  {
    const int n = CountOfRank(rank);
    if (n == 0) return Key{};
    int k = random.Range(0, n);
    for (const Row& r : rowsInner)
      if (r.*RankMember == rank && k-- == 0) return r.*KeyMember;
    return Key{};  // unreachable: k < n
  }

  // The key of a row drawn uniformly among the rows of `rank` that `excluded(key)` does not
  // reject, or nothing when every such row is rejected: the bounded form of "redraw while the
  // draw is one already taken", for catalogues too small to supply every distinct draw asked.
  template <class Excluded>
  std::optional<Key> RandomByRankExcept(int rank, Excluded excluded, Random& random) const
    requires hasRank
  {
    int n = 0;
    for (const Row& r : rowsInner)
      if (r.*RankMember == rank && !excluded(r.*KeyMember)) ++n;
    if (n == 0) return std::nullopt;
    int k = random.Range(0, n);
    for (const Row& r : rowsInner)
      if (r.*RankMember == rank && !excluded(r.*KeyMember) && k-- == 0) return r.*KeyMember;
    return std::nullopt;  // unreachable: k < n
  }

  bool HasRank(Key key, int rank) const
    requires hasRank
  {
    const Row* r = FindPtr(key);
    return r && r->*RankMember == rank;
  }

 private:
  std::vector<Row> rowsInner;
};

}  // namespace mino
