/*
 * Compares and prints tokens, and edits token lists in place. Insertions and removals share
 * Cursor(), which turns the position into an iterator.
 */
#include "script/word.h"

#include <iterator>

#include "app/config.h"
#include "platform/text.h"
#include "script/str_form_word.h"

namespace vokuna {

Word::Word(StrFormWord word) : type_(kStrForm), value_(std::make_shared<const StrFormWord>(std::move(word))) {}

bool Word::IsKeyword(TextView keyword) const {
  const IdentifierWord* identifier = As<IdentifierWord>();
  return identifier && identifier->Code.size() == keyword.size() &&
         Equals(identifier->Code, keyword, Config::SCVariable);
}

Text Word::ToString() const {
  switch (type_) {
    case kEnd:
      return u"/null/";
    case kIdentifier:
      return As<IdentifierWord>()->Code;
    case kInteger:
      return ToText(As<LiteralIntegerWord>()->Int);
    case kString:
      // Resolved escapes are not put back, so a line break in the text appears as it is.
      return Concat(u'"', As<LiteralStringWord>()->Str, u'"');
    case kOperator:
      return Text(OperatorManager::NameOf(As<OperatorWord>()->Code));
    case kMacro:
      return Concat(u"Arg", As<MacroWord>()->Number);
    default:
      // A symbol gives its own character, a formatted string "F".
      return Text(1, type_);
  }
}

const Word WordCollection::kEndWord;

// ShiftNext does not stop at the end, so `Pointer` may exceed the size. Such a cursor counts as
// the end, where an insertion appends.
std::vector<Word>::iterator WordCollection::Cursor() {
  return EOL() ? Collection.end() : Collection.begin() + static_cast<std::ptrdiff_t>(Pointer);
}

void WordCollection::Insert(Word word) { Collection.insert(Cursor(), std::move(word)); }

// Takes the whole list, wherever its own cursor stands.
void WordCollection::InsertRange(WordCollection words) {
  Collection.insert(Cursor(), std::make_move_iterator(words.Collection.begin()),
                    std::make_move_iterator(words.Collection.end()));
}

void WordCollection::Remove() {
  if (!EOL()) Collection.erase(Cursor());
}

void WordCollection::SetIsMacro() {
  for (Word& word : Collection) word.SetIsMacro();
}

}  // namespace vokuna
