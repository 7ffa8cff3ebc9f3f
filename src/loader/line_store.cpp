/*
 * Copies a line's text into the store's own buffer and points the returned source at the copy.
 */
#include "loader/line_store.h"

#include <algorithm>

namespace vokuna {

LineSource LineStore::Keep(LineSource source) {
  const TextView text = source.RowLine();
  Char* copy = std::pmr::polymorphic_allocator<Char>(&texts_).allocate(text.size());
  std::copy(text.begin(), text.end(), copy);
  source.Characters = copy;
  return source;
}

}  // namespace vokuna
