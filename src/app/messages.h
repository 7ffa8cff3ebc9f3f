/*
 * Holds fixed message texts as views of literals, and functions that build a new Text around a
 * file or name. The pieces are joined as they are, without escaping or shortening.
 */
#pragma once

#include "platform/text.h"

namespace vokuna {

// The messages that more than one stage of loading and running gives.

inline constexpr TextView kMisplacedAtSign = u"@の使い方が不正です";
inline constexpr TextView kOmittedParameter = u"関数定義の引数は省略できません";
inline constexpr TextView kUnreadableSharpLine = u"解釈できない#行です";
inline constexpr TextView kUnexpectedErrorHeading = u"予期しないエラーが発生しました:";
inline constexpr TextView kNoMemory = u"メモリが不足したため、領域を確保できませんでした";
inline constexpr TextView kStartUpEnded = u"初期化中に致命的なエラーが発生したため処理を終了しました";

inline Text LoadingMessage(TextView file) { return Concat(file, u"読み込み中・・・"); }
inline Text CannotOpenMessage(TextView file) { return Concat(file, u"のオープンに失敗しました"); }
// The name appears between double quotes; the second one opens the literal that follows it.
inline Text UnknownIdentifierMessage(TextView name) { return Concat(u'"', name, u"\"は解釈できない識別子です"); }
// The "@" before the name is supplied here, so a name that already had one would show two.
inline Text UndefinedFunctionMessage(TextView name) {
  return Concat(u"指定された関数名\"@", name, u"\"は存在しません");
}
inline Text NotLocalMessage(TextView name) {
  return Concat(u"ローカル変数でない変数", name, u"に対して@が使われました");
}

}  // namespace vokuna
