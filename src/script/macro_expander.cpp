#include "script/macro_expander.h"

#include "app/errors.h"
#include "app/global_static.h"
#include "script/define_macro.h"
#include "script/identifier_dictionary.h"

namespace vokuna {
namespace {

// What stops a macro that names itself. It counts every expansion in a list, not their depth.
constexpr int kMaxExpansions = 100;

const DefineMacro* FindMacro(TextView name) {
  return GlobalStatic::IdentifierDictionary ? GlobalStatic::IdentifierDictionary->GetMacro(name) : nullptr;
}

[[noreturn]] void ThrowBadUse(const DefineMacro& macro, TextView fault) {
  ThrowCodeVE(u"関数形式のマクロ", macro.Keyword, fault);
}

// Takes the token at the cursor out of the list, which must not end inside the use of a macro.
Word TakeWord(WordCollection& words, const DefineMacro& macro) {
  if (words.EOL()) ThrowBadUse(macro, u"の用法が正しくありません");
  Word word = words.Current();
  words.Remove();
  return word;
}

// Takes one argument out of the list, with the "," or ")" that ends it.
WordCollection TakeArgument(WordCollection& words, const DefineMacro& macro, bool is_last) {
  WordCollection argument;
  for (int depth = 0;;) {
    Word word = TakeWord(words, macro);
    if (depth == 0 && word.Type() == u')') {
      if (!is_last) ThrowBadUse(macro, u"の引数の数が正しくありません");
      return argument;
    }
    if (depth == 0 && word.Type() == u',') {
      if (argument.Collection.empty()) ThrowBadUse(macro, u"の引数を省略することはできません");
      if (is_last) ThrowBadUse(macro, u"の用法が正しくありません");
      return argument;
    }
    if (word.Type() == u'(') ++depth;
    if (word.Type() == u')') --depth;
    argument.Add(std::move(word));
  }
}

// Takes the arguments at the cursor out of the list and gives the body of the macro with them filled in.
WordCollection ApplyToArguments(WordCollection& words, const DefineMacro& macro) {
  if (words.Current().Type() != u'(') ThrowBadUse(macro, u"に引数がありません");
  words.Remove();
  std::vector<WordCollection> arguments;
  for (int i = 1; i <= macro.ArgCount; ++i) arguments.push_back(TakeArgument(words, macro, i == macro.ArgCount));

  WordCollection body;
  for (const Word& word : macro.Statement.Collection) {
    if (const MacroWord* parameter = word.As<MacroWord>()) {
      for (const Word& part : arguments.at(static_cast<size_t>(parameter->Number)).Collection) body.Add(part);
    } else {
      body.Add(word);
    }
  }
  return body;
}

}  // namespace

void ExpandMacros(WordCollection& words) {
  int expansions = 0;
  for (words.Pointer = 0; !words.EOL();) {
    const IdentifierWord* identifier = words.Current().As<IdentifierWord>();
    const DefineMacro* macro = identifier ? FindMacro(identifier->Code) : nullptr;
    if (!macro) {
      words.ShiftNext();
      continue;
    }
    if (++expansions > kMaxExpansions) {
      ThrowCodeVE(u"マクロの展開数が1文あたりの上限", kMaxExpansions, u"を超えました(自己参照・循環参照のおそれ)");
    }
    words.Remove();
    words.InsertRange(macro->HasArguments() ? ApplyToArguments(words, *macro) : macro->Statement);
  }
  words.Pointer = 0;
}

TextView ExpandToIdentifier(TextView name) {
  const DefineMacro* macro = FindMacro(name);
  if (!macro) return name;
  if (const IdentifierWord* identifier = macro->IDWord()) return identifier->Code;
  ThrowCodeVE(u"マクロ", macro->Keyword, u"はこの文脈では使用できません(1単語に置き換えるマクロのみが使用できます)");
}

}  // namespace vokuna
