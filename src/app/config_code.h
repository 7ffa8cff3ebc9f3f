/*
 * Defines the configuration schema once, as macro lists of rows, and lets other code generate what
 * it needs from them. A user defines a macro for a single row, passes it as ITEM and undefines it:
 * config.h makes variables this way, ConfigCode its enumerators, and ConfigData::Clear the stored
 * items. A new row therefore reaches all three together. Row order ties them to each other,
 * because an item is found by using its ConfigCode as an index, and the main, replace and debug
 * lists have to stay in that sequence for ConfigData to slice them.
 */
#pragma once

#include <vector>

#include "app/drawing.h"

namespace vokuna {

// The enumerators must keep the order of the words in NamesOf in config_item.cpp, because a word
// read from a file becomes a value by its position: WINAPI is word 2 and value 2. An item has the
// same name as this type, so the item's row spells the type as vokuna::TextDrawingMode.
enum class TextDrawingMode { GRAPHICS, TEXTRENDERER, WINAPI };
// YES is 0 and NO is 2, so compare a value by name and do not treat it as a truth value. Files
// must give one of the three words; a number is refused, unlike for a bool item.
enum class ReduceArgumentOnLoadFlag { YES, ONCE, NO };
// ONCE is 2 here but 1 in ReduceArgumentOnLoadFlag, so the same word becomes a different number
// depending on the item it is given to.
enum class DisplayWarningFlag { IGNORE, LATER, ONCE, DISPLAY };
// The item that holds it is useLanguage, with a small first letter; key names are compared
// exactly, so a file has to spell it that way or use the caption.
enum class UseLanguage { JAPANESE, KOREAN, CHINESE_HANS, CHINESE_HANT };
// A value added after USER_SETTING needs a word at the end of the matching NamesOf list, or
// writing the item would index past that list.
enum class TextEditorType { SAKURA, TERAPAD, EMEDITOR, USER_SETTING };
using IntList = std::vector<Int>;

// Every configuration item: ITEM(key name, type, caption, default). A file may name an item by its key name or its
// caption, so both are part of the file format, misspellings included. "vokuna.config" is written in this order.
// clang-format off

// The items of "_default.config", "vokuna.config" and "_fixed.config".
#define VOKUNA_MAIN_CONFIG_ITEMS(ITEM) \
  ITEM(IgnoreCase, bool, u"大文字小文字の違いを無視する", true) \
  ITEM(UseRenameFile, bool, u"_Rename.csvを利用する", false) \
  ITEM(UseReplaceFile, bool, u"_Replace.csvを利用する", true) \
  ITEM(UseMouse, bool, u"マウスを使用する", true) \
  ITEM(UseMenu, bool, u"メニューを使用する", true) \
  ITEM(UseDebugCommand, bool, u"デバッグコマンドを使用する", false) \
  ITEM(AllowMultipleInstances, bool, u"多重起動を許可する", true) \
  ITEM(AutoSave, bool, u"オートセーブを行なう", true) \
  ITEM(UseKeyMacro, bool, u"キーボードマクロを使用する", true) \
  ITEM(SizableWindow, bool, u"ウィンドウの高さを可変にする", true) \
  ITEM(TextDrawingMode, vokuna::TextDrawingMode, u"描画インターフェース", vokuna::TextDrawingMode::GRAPHICS) \
  ITEM(WindowX, int, u"ウィンドウ幅", 760) \
  ITEM(WindowY, int, u"ウィンドウ高さ", 480) \
  ITEM(WindowPosX, int, u"ウィンドウ位置X", 0) \
  ITEM(WindowPosY, int, u"ウィンドウ位置Y", 0) \
  ITEM(SetWindowPos, bool, u"起動時のウィンドウ位置を指定する", false) \
  ITEM(WindowMaximixed, bool, u"起動時にウィンドウを最大化する", false) \
  ITEM(MaxLog, int, u"履歴ログの行数", 5000) \
  ITEM(PrintCPerLine, int, u"PRINTCを並べる数", 3) \
  ITEM(PrintCLength, int, u"PRINTCの文字数", 25) \
  ITEM(FontName, Text, u"フォント名", u"ＭＳ ゴシック") \
  ITEM(FontSize, int, u"フォントサイズ", 18) \
  ITEM(LineHeight, int, u"一行の高さ", 19) \
  ITEM(ForeColor, Color, u"文字色", Color::FromArgb(192, 192, 192)) \
  ITEM(BackColor, Color, u"背景色", Color::FromArgb(0, 0, 0)) \
  ITEM(FocusColor, Color, u"選択中文字色", Color::FromArgb(255, 255, 0)) \
  ITEM(LogColor, Color, u"履歴文字色", Color::FromArgb(192, 192, 192)) \
  ITEM(FPS, int, u"フレーム毎秒", 5) \
  ITEM(SkipFrame, int, u"最大スキップフレーム数", 3) \
  ITEM(ScrollHeight, int, u"スクロール行数", 1) \
  ITEM(InfiniteLoopAlertTime, int, u"無限ループ警告までのミリ秒数", 5000) \
  ITEM(DisplayWarningLevel, int, u"表示する最低警告レベル", 1) \
  ITEM(DisplayReport, bool, u"ロード時にレポートを表示する", false) \
  ITEM(ReduceArgumentOnLoad, ReduceArgumentOnLoadFlag, u"ロード時に引数を解析する", ReduceArgumentOnLoadFlag::NO) \
  ITEM(IgnoreUncalledFunction, bool, u"呼び出されなかった関数を無視する", true) \
  ITEM(FunctionNotFoundWarning, DisplayWarningFlag, u"関数が見つからない警告の扱い", DisplayWarningFlag::IGNORE) \
  ITEM(FunctionNotCalledWarning, DisplayWarningFlag, u"関数が呼び出されなかった警告の扱い", DisplayWarningFlag::IGNORE) \
  ITEM(ChangeMasterNameIfDebug, bool, u"デバッグコマンドを使用した時にMASTERの名前を変更する", true) \
  ITEM(ButtonWrap, bool, u"ボタンの途中で行を折りかえさない", false) \
  ITEM(SearchSubdirectory, bool, u"サブディレクトリを検索する", false) \
  ITEM(SortWithFilename, bool, u"読み込み順をファイル名順にソートする", false) \
  ITEM(LastKey, Int, u"最終更新コード", 0) \
  ITEM(SaveDataNos, int, u"表示するセーブデータ数", 20) \
  ITEM(WarnBackCompatibility, bool, u"Pelvanor互換性に関する警告を表示する", true) \
  ITEM(AllowFunctionOverloading, bool, u"システム関数の上書きを許可する", true) \
  ITEM(WarnFunctionOverloading, bool, u"システム関数が上書きされたとき警告を表示する", true) \
  ITEM(TextEditor, Text, u"関連づけるテキストエディタ", u"notepad") \
  ITEM(EditorType, TextEditorType, u"テキストエディタコマンドライン指定", TextEditorType::USER_SETTING) \
  ITEM(EditorArgument, Text, u"エディタに渡す行指定引数", Text()) \
  ITEM(WarnNormalFunctionOverloading, bool, u"同名の非イベント関数が複数定義されたとき警告する", false) \
  ITEM(CompatiErrorLine, bool, u"解釈不可能な行があっても実行する", false) \
  ITEM(CompatiCALLNAME, bool, u"CALLNAMEが空文字列の時にNAMEを代入する", false) \
  ITEM(UseSaveFolder, bool, u"セーブデータをsavフォルダ内に作成する", false) \
  ITEM(CompatiRAND, bool, u"擬似変数RANDの仕様をPelvanorに合わせる", false) \
  ITEM(CompatiDRAWLINE, bool, u"DRAWLINEを常に新しい行で行う", false) \
  ITEM(CompatiFunctionNoignoreCase, bool, u"関数・属性については大文字小文字を無視しない", false) \
  ITEM(SystemAllowFullSpace, bool, u"全角スペースをホワイトスペースに含める", true) \
  ITEM(SystemSaveInUTF8, bool, u"セーブデータをUTF-8で保存する", false) \
  ITEM(CompatiLinefeedAs1739, bool, u"ver1739以前の非ボタン折り返しを再現する", false) \
  ITEM(useLanguage, UseLanguage, u"内部で使用する東アジア言語", UseLanguage::JAPANESE) \
  ITEM(AllowLongInputByMouse, bool, u"ONEINPUT系命令でマウスによる2文字以上の入力を許可する", false) \
  ITEM(CompatiCallEvent, bool, u"イベント関数のCALLを許可する", false) \
  ITEM(CompatiSPChara, bool, u"SPキャラを使用する", false) \
  ITEM(SystemSaveInBinary, bool, u"セーブデータをバイナリ形式で保存する", false) \
  ITEM(CompatiFuncArgOptional, bool, u"ユーザー関数の全ての引数の省略を許可する", false) \
  ITEM(CompatiFuncArgAutoConvert, bool, u"ユーザー関数の引数に自動的にTOSTRを補完する", false) \
  ITEM(SystemIgnoreTripleSymbol, bool, u"FORM中の三連記号を展開しない", false) \
  ITEM(TimesNotRigorousCalculation, bool, u"TIMESの計算をPelvanorにあわせる", false) \
  ITEM(SystemNoTarget, bool, u"キャラクタ変数の引数を補完しない", false) \
  ITEM(SystemIgnoreStringSet, bool, u"文字列変数の代入に文字列式を強制する", false)

// The items of "_Replace.csv".
#define VOKUNA_REPLACE_CONFIG_ITEMS(ITEM) \
  ITEM(MoneyLabel, Text, u"お金の単位", u"$") \
  ITEM(MoneyFirst, bool, u"単位の位置", true) \
  ITEM(LoadLabel, Text, u"起動時簡略表示", u"Now Loading...") \
  ITEM(MaxShopItem, int, u"販売アイテム数", 100) \
  ITEM(DrawLineString, Text, u"DRAWLINE文字", u"-") \
  ITEM(BarChar1, Char, u"BAR文字1", u'*') \
  ITEM(BarChar2, Char, u"BAR文字2", u'.') \
  ITEM(TitleMenuString0, Text, u"システムメニュー0", u"最初からはじめる") \
  ITEM(TitleMenuString1, Text, u"システムメニュー1", u"ロードしてはじめる") \
  ITEM(ComAbleDefault, int, u"COM_ABLE初期値", 1) \
  ITEM(StainDefault, IntList, u"汚れの初期値", IntList({0, 0, 2, 1, 8})) \
  ITEM(TimeupLabel, Text, u"時間切れ表示", u"時間切れ") \
  ITEM(ExpLvDef, IntList, u"EXPLVの初期値", IntList({0, 1, 4, 20, 50, 200})) \
  ITEM(PalamLvDef, IntList, u"PALAMLVの初期値", IntList({0, 100, 500, 3000, 10000, 30000, 60000, 100000, 150000, 250000})) \
  ITEM(pbandDef, Int, u"PBANDの初期値", 4) \
  ITEM(RelationDef, Int, u"RELATIONの初期値", 0)

// The items of "debug.config".
#define VOKUNA_DEBUG_CONFIG_ITEMS(ITEM) \
  ITEM(DebugShowWindow, bool, u"起動時にデバッグウインドウを表示する", true) \
  ITEM(DebugWindowTopMost, bool, u"デバッグウインドウを最前面に表示する", true) \
  ITEM(DebugWindowWidth, int, u"デバッグウィンドウ幅", 400) \
  ITEM(DebugWindowHeight, int, u"デバッグウィンドウ高さ", 300) \
  ITEM(DebugSetWindowPos, bool, u"デバッグウィンドウ位置を指定する", false) \
  ITEM(DebugWindowPosX, int, u"デバッグウィンドウ位置X", 0) \
  ITEM(DebugWindowPosY, int, u"デバッグウィンドウ位置Y", 0)
// clang-format on

#define VOKUNA_CONFIG_ITEMS(ITEM) \
  VOKUNA_MAIN_CONFIG_ITEMS(ITEM) VOKUNA_REPLACE_CONFIG_ITEMS(ITEM) VOKUNA_DEBUG_CONFIG_ITEMS(ITEM)

// Numbers the items from 0 in list order, which makes each value the item's index in ConfigData's
// vector. With 70 main rows and 16 replace rows, IgnoreCase is 0, MoneyLabel is 70 and
// DebugShowWindow is 86. The numbers shift when a row is inserted, but settings files stay
// readable because they hold names or captions, not numbers.
enum class ConfigCode {
#define VOKUNA_CODE(name, type, caption, initial) name,
  VOKUNA_CONFIG_ITEMS(VOKUNA_CODE)
#undef VOKUNA_CODE
};

}  // namespace vokuna
