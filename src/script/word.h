#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/types.h"
#include "script/operator_code.h"

namespace vokuna {

struct StrFormWord;

// What a WordCollection reads past its last token.
struct NullWord {};

struct IdentifierWord {
  Text Code;
};

struct LiteralIntegerWord {
  vokuna::Int Int;
};

// The escapes of the text are already resolved.
struct LiteralStringWord {
  Text Str;
};

struct OperatorWord {
  OperatorCode Code;
};

// One of ( ) [ ] , . : and @.
struct SymbolWord {
  Char Code;
};

// The place of an argument in the body of a function-like macro.
struct MacroWord {
  int Number;
};

// A token: a value that holds one of the kinds above or a formatted string (script/str_form_word.h).
class Word {
 public:
  // The type codes. That of a symbol is the symbol itself.
  static constexpr Char kEnd = u'\0';
  static constexpr Char kIdentifier = u'A';
  static constexpr Char kInteger = u'0';
  static constexpr Char kString = u'"';
  static constexpr Char kOperator = u'=';
  static constexpr Char kStrForm = u'F';
  static constexpr Char kMacro = u'M';

  Word() = default;
  Word(IdentifierWord word) : type_(kIdentifier), value_(std::move(word)) {}
  Word(LiteralIntegerWord word) : type_(kInteger), value_(word) {}
  Word(LiteralStringWord word) : type_(kString), value_(std::move(word)) {}
  Word(OperatorWord word) : type_(kOperator), value_(word) {}
  Word(SymbolWord word) : type_(word.Code), value_(word) {}
  Word(MacroWord word) : type_(kMacro), value_(word) {}
  Word(StrFormWord word);

  Char Type() const { return type_; }

  // The token as the given kind, or null when it is of another.
  template <typename Kind>
  const Kind* As() const {
    if constexpr (std::is_same_v<Kind, StrFormWord>) {
      return type_ == kStrForm ? std::get<SharedForm>(value_).get() : nullptr;
    } else {
      return std::get_if<Kind>(&value_);
    }
  }

  bool IsOperator(OperatorCode op) const { return type_ == kOperator && As<OperatorWord>()->Code == op; }

  // Whether this is the identifier `keyword`, compared as the names of variables are.
  bool IsKeyword(TextView keyword) const;

  // Whether the token comes from the body of a macro. The mark informs only: it changes no meaning. On a formatted
  // string it also covers the embedded parts.
  bool IsMacro() const { return is_macro_; }
  void SetIsMacro() { is_macro_ = true; }

  Text ToString() const;

 private:
  // A formatted string is large and never changes, so the copies that macros make share it.
  using SharedForm = std::shared_ptr<const StrFormWord>;

  Char type_ = kEnd;
  bool is_macro_ = false;
  std::variant<NullWord, IdentifierWord, LiteralIntegerWord, LiteralStringWord, OperatorWord, SymbolWord, MacroWord,
               SharedForm>
      value_;
};

// A list of tokens with a cursor. Past the last token it reads a NullWord, so parsers look ahead without a test.
class WordCollection {
 public:
  const Word& Current() const { return EOL() ? kEndWord : Collection[Pointer]; }
  bool EOL() const { return Pointer >= Collection.size(); }
  void ShiftNext() { ++Pointer; }

  // Steps over the current token if it has the type code.
  bool Consume(Char type) {
    if (Current().Type() != type) return false;
    ShiftNext();
    return true;
  }

  void Add(Word word) { Collection.push_back(std::move(word)); }

  // These work at the cursor, which stays where it is.
  void Insert(Word word);
  void InsertRange(WordCollection words);
  void Remove();

  void SetIsMacro();

  // The same tokens with the cursor at the first.
  WordCollection Clone() const { return {Collection}; }

  std::vector<Word> Collection;
  size_t Pointer = 0;

 private:
  std::vector<Word>::iterator Cursor();

  static const Word kEndWord;
};

}  // namespace vokuna
