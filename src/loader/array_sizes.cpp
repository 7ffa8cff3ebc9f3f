/*
 * Fills in default lengths for the built-in arrays and name tables, then lets the lines of a size
 * file override them. ApplyLine looks up the variable, ReadLengths checks the numbers, Store
 * writes them to the variable's slot, and the code goes into given_. Harmonise then uses given_ to
 * tell lengths the file chose from mere defaults when it reconciles arrays with their name tables,
 * so it has to run after the last line. A refused line leaves the sizes and given_ as they were,
 * whereas a CDFLAG conflict throws out of LoadVariableSizeData.
 */
#include "loader/array_sizes.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "app/errors.h"
#include "app/mt_random.h"
#include "app/parser_mediator.h"
#include "loader/csv_file.h"
#include "platform/file_reading.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/unicode.h"
#include "variables/variable_code.h"

namespace vokuna {
namespace {

using Code = VariableCode;
using Lengths = std::array<int, 3>;

constexpr int kMinSharedLength = 100;
// Also keeps a length within the 20 bits that PackLengths gives the second and third lengths of a
// 3D array: 1,000,000 is below 1,048,576.
constexpr int kMaxLength = 1'000'000;
constexpr Int kMaxElements2D = 1'000'000;
constexpr Int kMaxElements3D = 10'000'000;

// The arrays that are as long as the table that names their elements.
constexpr std::pair<Code, Code> kNamedArrays[] = {
    {Code::ABL, Code::ABLNAME},       {Code::TALENT, Code::TALENTNAME},   {Code::EXP, Code::EXPNAME},
    {Code::MARK, Code::MARKNAME},     {Code::BASE, Code::BASENAME},       {Code::SOURCE, Code::SOURCENAME},
    {Code::EX, Code::EXNAME},         {Code::EQUIP, Code::EQUIPNAME},     {Code::TEQUIP, Code::TEQUIPNAME},
    {Code::FLAG, Code::FLAGNAME},     {Code::TFLAG, Code::TFLAGNAME},     {Code::CFLAG, Code::CFLAGNAME},
    {Code::TCVAR, Code::TCVARNAME},   {Code::CSTR, Code::CSTRNAME},       {Code::STAIN, Code::STAINNAME},
    {Code::STR, Code::STRNAME},       {Code::TSTR, Code::TSTRNAME},       {Code::SAVESTR, Code::SAVESTRNAME},
    {Code::GLOBAL, Code::GLOBALNAME}, {Code::GLOBALS, Code::GLOBALSNAME},
};

// The length of a one-dimensional array or of a name table.
int& LengthOf(ArraySizes& sizes, Code code) {
  const VariableTraits variable(code);
  const int slot = variable.CodeInt();
  // Tested before the other traits, so that a name table resolves to MaxDataList and not to one of
  // the string arrays.
  if (HasFlag(code, VariableFlag::kConstant)) return sizes.MaxDataList.at(slot);
  if (variable.IsCharacterData()) {
    return variable.IsString() ? sizes.CharacterStrArrayLength.at(slot) : sizes.CharacterIntArrayLength.at(slot);
  }
  return variable.IsString() ? sizes.VariableStrArrayLength.at(slot) : sizes.VariableIntArrayLength.at(slot);
}

// Lets a caller warn and give up in one return statement, whatever optional type it returns.
std::nullopt_t Refuse(const CsvLine& line, TextView message, int level = 1) {
  line.Warn(message, level);
  return std::nullopt;
}

// What follows the last length is passed over in silence unless it looks like one more.
void WarnOfSurplusLength(const CsvLine& line, int dimension) {
  constexpr TextView kNumerals[] = {u"一", u"二", u"三"};
  // Field 0 is the name and fields 1 to dimension are the lengths, so for a 2D array the first
  // surplus field is 3. Only its first character is tested: "5x" draws the warning, "-5" or a
  // remark does not.
  const TextView surplus = Trim(line[dimension + 1]);
  if (!surplus.empty() && IsDigit(surplus.front())) {
    line.Warn(Concat(kNumerals[dimension - 1], u"次元配列のサイズ指定に不必要なデータは無視されます"), 0);
  }
}

// The length is already positive here, since ReadLengths deals with zero and negative values. A
// non-local array is refused at 99 and accepted at 100; a local one may be shorter.
std::optional<Lengths> ReadLength1D(const CsvLine& line, VariableTraits variable, int length) {
  WarnOfSurplusLength(line, 1);
  if (!variable.IsLocal() && length < kMinSharedLength) {
    return Refuse(line, u"ローカル変数でない一次元配列のサイズを100未満にはできません");
  }
  if (length > kMaxLength) return Refuse(line, u"一次元配列のサイズを1000000より大きくすることはできません");
  // The other two lengths become 0. Store ignores them for a one-dimensional variable.
  return Lengths{length};
}

std::optional<Lengths> ReadSeveralLengths(const CsvLine& line, int dimension, int first) {
  const bool is_2d = dimension == 2;
  // The name takes a field too, so a 2D array needs three fields and a 3D array four.
  if (line.size() <= static_cast<size_t>(dimension)) {
    return Refuse(line, is_2d ? u"二次元配列のサイズ指定には2つの数値が必要です"
                              : u"三次元配列のサイズ指定には3つの数値が必要です");
  }
  WarnOfSurplusLength(line, dimension);
  const auto second = ParseInteger<int32_t>(line[2]);
  if (!second) return Refuse(line, u"三つ目の値を整数値として認識できません");
  // A third length of 1 lets the checks below treat both shapes alike: it cannot change the
  // product or make a valid line fail the limits.
  const auto third = is_2d ? 1 : ParseInteger<int32_t>(line[3]);
  if (!third) return Refuse(line, u"四つ目の値を整数値として認識できません");

  const auto [shortest, longest] = std::minmax({first, *second, *third});
  // A negative number forbids a variable only in the first length. In the second or third it ends
  // up here and is refused.
  if (shortest < 1) return Refuse(line, u"配列サイズを1未満にはできません");
  if (longest > kMaxLength) return Refuse(line, u"配列サイズを1000000より大きくすることはできません");
  // Widening the first factor makes the whole product 64-bit. After the check above it is at most
  // 10^18, which still fits. 1000 by 1000 passes as exactly 1,000,000 elements; 1001 by 1000 is
  // refused.
  if (Int{first} * *second * *third > (is_2d ? kMaxElements2D : kMaxElements3D)) {
    return Refuse(line,
                  is_2d ? u"二次元配列の要素数は最大で100万個までです" : u"三次元配列の要素数は最大で1000万個までです");
  }
  return Lengths{first, *second, *third};
}

// The lengths that the line gives its variable, all 0 to forbid it; nothing, after a warning, when it is refused.
std::optional<Lengths> ReadLengths(const CsvLine& line, VariableTraits variable) {
  const TextView name = NameOf(variable.Code());
  if (variable.Dimension() == 0) return Refuse(line, Concat(u"配列変数でない変数", name, u"のサイズを変更できません"));
  if (variable.IsCalc() || variable.Code() == Code::RANDDATA) {
    return Refuse(line, Concat(name, u"のサイズは変更できません"));
  }
  const auto first = ParseInteger<int32_t>(line[1]);
  if (!first) return Refuse(line, u"二つ目の値を整数値として認識できません");
  // Zero is how ArraySizes marks a forbidden variable, but the file has to ask for that with a
  // negative number. A written 0 is therefore refused, with the higher warning level.
  if (*first == 0) {
    return Refuse(line, u"配列長に0は指定できません（変数を使用禁止にするには配列長に負の値を指定してください）", 2);
  }
  if (*first < 0) {
    if (!variable.CanForbid()) return Refuse(line, u"使用禁止にできない変数に対して負の配列長が指定されています", 2);
    // One negative number is enough whatever the variable's dimension, so the field after it
    // already counts as surplus.
    WarnOfSurplusLength(line, 1);
    // All zeros, which also pack to 0, so the forbidden mark looks the same for packed and plain
    // lengths.
    return Lengths{};
  }
  return variable.IsArray1D() ? ReadLength1D(line, variable, *first)
                              : ReadSeveralLengths(line, variable.Dimension(), *first);
}

// One reading of "VariableSize.CSV".
class SizeFile {
 public:
  // Harmonise reports on the file as a whole, so its messages share this one position instead of a
  // line's.
  SizeFile(ArraySizes& sizes, TextView name) : sizes_(sizes), position_(name, -1, std::nullopt) {}

  void ApplyLine(const CsvLine& line) {
    const auto variable = VariableIdentifier::GetVariableId(Trim(line[0]));
    if (!variable || variable->IsNull() || variable->IsDeclaredKind()) {
      return line.Warn(u"一つ目の値を変数名として認識できません");
    }
    const auto lengths = ReadLengths(line, *variable);
    if (!lengths) return;
    Store(*variable, *lengths);
    // Inserted only after a successful Store. A repeated variable is stored again before the
    // warning, so the last accepted line wins.
    if (!given_.insert(variable->Code()).second) {
      line.Warn(Concat(variable->ToString(), u"の要素数は既に定義されています（上書きします）"));
    }
  }

  void Harmonise() {
    for (const auto& [array, names] : kNamedArrays) HarmonisePair(array, names);
    // Every data reset copies the STR table into STR.
    sizes_.MaxDataList[strIndex] = Length(Code::STR);
    HarmonisePalam();
    HarmoniseCdflag();
  }

 private:
  int& Length(Code code) { return LengthOf(sizes_, code); }
  bool Given(Code code) const { return given_.contains(code); }
  void Warn(TextView message) const { ParserMediator::Warn(message, &position_, 1); }

  void Store(VariableTraits variable, const Lengths& lengths) {
    const Code code = variable.Code();
    const auto [first, second, third] = lengths;
    if (variable.IsArray3D()) {
      sizes_.VariableIntArray3DLength.at(SlotOf(code)) = PackLengths(first, second, third);
    } else if (variable.IsArray2D()) {
      (variable.IsCharacterData() ? sizes_.CharacterIntArray2DLength.at(SlotOf(code))
                                  : sizes_.VariableIntArray2DLength.at(SlotOf(code))) = PackLengths(first, second);
    } else if (code == Code::ITEMNAME || code == Code::ITEMPRICE) {
      // Naming either of the two sets both, so they cannot drift apart. If the file gives both,
      // the later line decides.
      Length(Code::ITEMNAME) = Length(Code::ITEMPRICE) = first;
    } else {
      Length(code) = first;
      if (code == Code::STR) sizes_.MaxDataList[strIndex] = first;
    }
  }

  // With neither given, the defaults stay. With one given, the other follows: CFLAG at 500 makes
  // CFLAGNAME 500. With both given, the larger wins, so 500 and 800 become 800. A 0 against 300
  // becomes 300, which lifts the ban.
  void HarmonisePair(Code array, Code names) {
    int& length = Length(array);
    int& table = Length(names);
    if (!Given(names)) {
      if (Given(array)) table = length;
    } else if (!Given(array)) {
      length = table;
    } else if (length != table) {
      // The message depends on whether either length is 0, so it has to be built before the
      // assignment below overwrites them.
      Warn(Concat(NameOf(array), u"と", NameOf(names),
                  length == 0 || table == 0 ? u"の禁止設定が異なります（使用禁止を解除します）"
                                            : u"の要素数が異なります（大きい方に合わせます）"));
      length = table = std::max(length, table);
    }
  }

  // PALAM and JUEL share one table, which follows the longer of the two.
  void HarmonisePalam() {
    int& palam = Length(Code::PALAM);
    int& juel = Length(Code::JUEL);
    int& table = Length(Code::PALAMNAME);
    if (Given(Code::PALAM) || Given(Code::JUEL)) {
      // A copy, not a reference, so raising palam below cannot disturb the test on juel. JUEL
      // counts even when only PALAM was given: PALAM at 150 with the default JUEL of 200 makes the
      // table 200.
      const int longer = std::max(palam, juel);
      if (!Given(Code::PALAMNAME)) {
        table = longer;
      } else if (table != longer) {
        table = std::max(table, longer);
        // Only an array that was the longest grows with the table. PALAM 250, JUEL 200 and
        // PALAMNAME 300 end as 300, 200 and 300.
        if (palam == longer) palam = table;
        if (juel == longer) juel = table;
        Warn(u"PALAMとJUELとPALAMNAMEの要素数が不適切です");
      }
    } else if (Given(Code::PALAMNAME)) {
      // PALAM takes the length from the file before JUEL can raise the table. PALAMNAME at 150
      // gives PALAM 150, while the table goes up to JUEL's 200.
      palam = table;
      if (table < juel) {
        table = juel;
        Warn(u"PALAMNAMEの要素数がJUELより少なくなっています（JUELに合わせます）");
      }
    }
  }

  void HarmoniseCdflag() {
    int& rows = Length(Code::CDFLAGNAME1);
    int& columns = Length(Code::CDFLAGNAME2);
    Int& cdflag = sizes_.CharacterIntArray2DLength[SlotOf(Code::CDFLAG)];
    // Without a given name table, the tables take their lengths from CDFLAG, whether it was given
    // or still has its default of 1 by 1.
    if (!Given(Code::CDFLAGNAME1) && !Given(Code::CDFLAGNAME2)) {
      rows = UnpackLengths2D(cdflag)[0];
      columns = UnpackLengths2D(cdflag)[1];
    } else if (Given(Code::CDFLAG)) {
      // Nothing is adjusted here; the match must be exact. A name table that the file left out
      // takes part with its default of 1.
      if (cdflag != PackLengths(rows, columns)) {
        throw CodeVE(u"CDFLAGの要素数とCDFLAGNAME1及びCDFLAGNAME2の要素数が一致していません", &position_);
      }
    } else if (Int{rows} * columns > kMaxElements2D) {
      throw CodeVE(u"CDFLAGの要素数が多すぎます（CDFLAGNAME1とCDFLAGNAME2の要素数の積が100万を超えています）",
                   &position_);
    } else {
      cdflag = PackLengths(rows, columns);
    }
  }

  ArraySizes& sizes_;
  const ScriptPosition position_;
  // Holds the variables whose lengths were accepted from the file. Defaults are not entered.
  std::set<Code> given_;
};

}  // namespace

ArraySizes::ArraySizes() {
  // The fills come first because the table below corrects single slots on top of them. Slots it
  // does not list keep the fill value.
  MaxDataList.fill(100);
  VariableIntArrayLength.fill(1000);
  VariableStrArrayLength.fill(100);
  VariableIntArray2DLength.fill(PackLengths(100, 100));
  VariableIntArray3DLength.fill(PackLengths(100, 100, 100));
  CharacterIntArrayLength.fill(100);
  CharacterStrArrayLength.fill(100);
  CharacterIntArray2DLength.fill(PackLengths(1, 1));

  static constexpr std::pair<Code, int> kOtherDefaults[] = {
      {Code::FLAG, 10000},      {Code::RANDDATA, MTRandom::kStateWords + 1},
      {Code::STR, 20000},       {Code::TALENT, 1000},
      {Code::CFLAG, 1000},      {Code::JUEL, 200},
      {Code::GOTJUEL, 200},     {Code::TALENTNAME, 1000},
      {Code::PALAMNAME, 200},   {Code::TRAINNAME, 1000},
      {Code::ITEMNAME, 1000},   {Code::SOURCENAME, 1000},
      {Code::DummyStr, 20000},  {Code::FLAGNAME, 10000},
      {Code::TFLAGNAME, 1000},  {Code::CFLAGNAME, 1000},
      {Code::STAINNAME, 1000},  {Code::CDFLAGNAME1, 1},
      {Code::CDFLAGNAME2, 1},   {Code::STRNAME, 20000},
      {Code::GLOBALNAME, 1000},
  };
  // LengthOf reaches only one-dimensional arrays and name tables, so a 2D or 3D code must not be
  // put into the table.
  for (const auto& [code, length] : kOtherDefaults) LengthOf(*this, code) = length;
}

void ArraySizes::LoadVariableSizeData(TextView path, VokunaConsole& console, bool report) {
  // Without the file the defaults stand as they are, and no harmonising takes place.
  if (!FileExists(path)) return;
  SizeFile file(*this, FileNameOf(path));
  const auto take_line = [&](const CsvLine& line) {
    file.ApplyLine(line);
    return true;
  };
  // When ReadCsvFile returns false, lengths stored so far remain but are not reconciled.
  if (ReadCsvFile(path, FileNameOf(path), console, report, take_line)) file.Harmonise();
}

}  // namespace vokuna
