#pragma once

#include <optional>

#include "app/drawing.h"
#include "app/errors.h"
#include "platform/types.h"
#include "platform/unicode.h"
#include "script/string_stream.h"
#include "script/word.h"

namespace vokuna {

struct StyleTag {
  TextView name;
  FontStyle style;
};

// From the innermost to the outermost, as they are written back.
inline constexpr StyleTag kStyleTags[] = {
    {u"b", FontStyle::Bold}, {u"i", FontStyle::Italic}, {u"u", FontStyle::Underline}, {u"s", FontStyle::Strikeout}};

// One attribute of a tag. The views point into the tag.
struct MarkupAttribute {
  bool Is(TextView lower_case_name) const { return EqualsIgnoreCase(name, lower_case_name); }

  TextView name;
  TextView written_value;
  Text value;  // With its character references resolved.
};

// An opening tag: its name, a cursor over its attributes, and the errors that name it.
class MarkupTag {
 public:
  // Reads from behind the "<" up to the ">", where that is there.
  explicit MarkupTag(StringStream& stream);

  TextView Name() const { return name_; }
  bool Is(TextView lower_case_name) const { return EqualsIgnoreCase(name_, lower_case_name); }

  bool HasAttributes() const { return !words_.Collection.empty(); }
  void RequireAttributes() const;

  // Nothing after the last.
  std::optional<MarkupAttribute> NextAttribute();

  // For an element that takes exactly one.
  MarkupAttribute OnlyAttribute();

  // Each reads the attribute into a slot that must still be empty.
  void ReadText(const MarkupAttribute& attribute, std::optional<Text>& slot) const;
  void ReadColor(const MarkupAttribute& attribute, std::optional<Color>& slot) const;
  void RefuseRepeat(const MarkupAttribute& attribute, bool already_given) const;

  int ToInteger(TextView text, TextView attribute_name) const;

  // The message begins with the tag's name in angle brackets.
  template <typename... Pieces>
  [[noreturn]] void Fail(const Pieces&... pieces) const {
    ThrowCodeVE(u'<', name_, u'>', pieces...);
  }
  [[noreturn]] void FailUnknown(const MarkupAttribute& attribute) const;
  [[noreturn]] void FailMalformed() const;

 private:
  const StringStream& stream_;
  TextView name_;
  WordCollection words_;
};

// Throws unless the cursor stands on the ">" that ends a tag.
void RequireTagEnd(const StringStream& stream);

}  // namespace vokuna
