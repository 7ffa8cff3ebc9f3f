// The evaluator's operations on save slots, the global file and the data files. A file is encoded into a temporary
// beside the old one as it goes, and replaces the old one in a single step once it is whole, so no failure can leave
// half a save behind.

#include <algorithm>
#include <new>

#include "app/config.h"
#include "app/desktop_services.h"
#include "app/errors.h"
#include "app/program.h"
#include "loader/game_base.h"
#include "platform/arithmetic.h"
#include "platform/encoding.h"
#include "platform/file_reading.h"
#include "platform/file_writing.h"
#include "platform/folder_listing.h"
#include "variables/save/binary_layout.h"
#include "variables/save/text_layout.h"
#include "variables/variable_data.h"
#include "variables/variable_evaluator.h"

namespace vokuna {
namespace {

using enum VyrSaveFileType;

// The menus check every slot, so a check first tries whether the header lies within this many bytes.
constexpr size_t kUsualHeaderSize = 4096;

constexpr TextView kDatExtension = u".dat";

TextView DatPrefix(VyrSaveFileType type) { return type == CharVar ? u"chara_" : u"var_"; }

bool HasForbiddenCharacter(TextView name) { return Contains(name, u'/') || Contains(name, u'\0'); }

// Empty, and so the path of no file, for a name that could lead out of its folder.
Text PathOf(VyrSaveFileType type, TextView name) {
  if (type == Global) return Config::SavDir + u"global.sav";
  if (HasForbiddenCharacter(name)) return {};
  if (type == Normal) return Concat(Config::SavDir, u"save", name, u".sav");
  return Concat(Program::DatDir, DatPrefix(type), name, kDatExtension);
}

Text PathOf(VyrSaveFileType type, int number) { return PathOf(type, ZeroPadded(number, 2)); }

// A file that is being read, in whichever format it turned out to be.
struct OpenSave {
  explicit OpenSave(TextView path, size_t limit = Bytes::npos) {
    // A whole text file is decoded as it is read, so that its bytes are never held beside its text.
    if (limit == Bytes::npos && !VyrBinaryDataReader::HasMagic(ReadFile(path, kUsualHeaderSize).value_or(""))) {
      std::optional<Text> content = ReadTextFile(path);
      if (!content) throw IOError(Concat(path, u"を開けません"));
      decoded = std::move(*content);
      text = VyrDataReader(decoded);
      return;
    }
    std::optional<Bytes> content = ReadFile(path, limit);
    if (!content) throw IOError(Concat(path, u"を開けません"));
    bytes = std::move(*content);
    binary = VyrBinaryDataReader::CreateReader(bytes);
    if (binary) return;
    decoded = DecodeText(bytes);
    text = VyrDataReader(decoded);
  }
  OpenSave(const OpenSave&) = delete;
  OpenSave& operator=(const OpenSave&) = delete;

  // Reads up to the comment. The result says why this game cannot load the file, if it cannot.
  VyrDataResult ReadIdentity(VyrSaveFileType type, const GameBase& game) {
    if (binary && binary->ReadFileType() != type) return {VyrDataState::ETC_ERROR, u"セーブデータが壊れています"};
    if (!game.UniqueCodeEqualTo(ReadInt64())) return {VyrDataState::GAME_ERROR, u"異なるゲームのセーブデータです"};
    version = ReadInt64();
    if (!game.CheckVersion(version)) return {VyrDataState::VIRSION_ERROR, u"セーブデータのバーションが異なります"};
    return {};
  }

  // The same, and then the comment.
  VyrDataResult ReadHeader(VyrSaveFileType type, const GameBase& game) {
    VyrDataResult result = ReadIdentity(type, game);
    if (result.State == VyrDataState::OK) result.DataMes = binary ? binary->ReadString() : Text(text.ReadString());
    return result;
  }

  Int ReadInt64() { return binary ? binary->ReadInt64() : text.ReadInt64(); }
  bool AtEnd() const { return binary ? binary->BytesLeft() == 0 : text.AtEnd(); }

  // Whether a text read through a window that it filled stopped at the window's end, on a line that what lies
  // beyond may still make a number: blanks and leading zeros around a number may run on for ever.
  bool StoppedInANumber(size_t window) const {
    if (binary || bytes.size() < window || !text.AtEnd()) return false;
    const size_t last_break = decoded.find_last_of(u"\r\n");
    TextView line = last_break == Text::npos ? TextView(decoded) : TextView(decoded).substr(last_break + 1);
    // The window may have cut a blank of several bytes in two.
    if (line.ends_with(kReplacementCharacter)) line.remove_suffix(1);
    line = Trim(line);
    if (line.starts_with(u'-') || line.starts_with(u'+')) line.remove_prefix(1);
    return std::all_of(line.begin(), line.end(), IsAsciiDigit);
  }

  Bytes bytes;
  Text decoded;
  std::optional<VyrBinaryDataReader> binary;
  VyrDataReader text{{}};
  Int version = 0;
};

// None when the header may be longer than usual, so that the rest of the file has to decide.
std::optional<VyrDataResult> CheckUsualHeader(TextView path, VyrSaveFileType type, const GameBase& game) {
  OpenSave start(path, kUsualHeaderSize);
  try {
    VyrDataResult result = start.ReadHeader(type, game);
    return start.AtEnd() ? std::nullopt : std::optional(std::move(result));
  } catch (const Exception&) {
    // A text file can only fail at its two numbers, and reading on mends those only where the window cut them short.
    if (!VyrBinaryDataReader::HasMagic(start.bytes) && !start.StoppedInANumber(kUsualHeaderSize)) throw;
    return std::nullopt;
  }
}

VyrDataResult CheckDataByFilename(TextView path, VyrSaveFileType type, const GameBase& game) {
  if (!FileExists(path)) return {VyrDataState::FILENOTFOUND, u"----"};
  try {
    if (auto result = CheckUsualHeader(path, type, game)) return *result;
    return OpenSave(path).ReadHeader(type, game);
  } catch (const FileVE& error) {
    return {VyrDataState::ETC_ERROR, error.Message()};
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return {VyrDataState::ETC_ERROR, u"読み込み中にエラーが発生しました"};
  }
}

template <typename Body>
void SaveBinary(TextView path, VyrSaveFileType type, const GameBase& game, TextView comment, Body write_body) {
  Config::CreateSavDir();
  FileReplacement file(path);
  VyrBinaryDataWriter writer(file);
  writer.WriteHeader();
  writer.WriteFileType(type);
  writer.WriteInt64(game.ScriptUniqueCode);
  writer.WriteInt64(game.ScriptVersion);
  writer.WriteString(comment);
  write_body(writer);
  writer.WriteEOF();
  file.Commit();
}

template <typename Body>
void SaveText(TextView path, const GameBase& game, Body write_body) {
  Config::CreateSavDir();
  FileReplacement file(path);
  VyrDataWriter writer(file);
  writer.Write(game.ScriptUniqueCode);
  writer.Write(game.ScriptVersion);
  write_body(writer);
  writer.Finish();
  file.Commit();
}

void CreateDatFolder() {
  try {
    CreateFolder(Program::DatDir);
  } catch (const IOError&) {
    constexpr TextView kMessage = u"datフォルダーの作成に失敗しました";
    MessageBox::Show(kMessage);
    ThrowCodeVE(kMessage);
  }
}

// A folder that is missing or cannot be read holds no file that could be loaded.
std::vector<Text> ListDatFolder(TextView pattern) {
  try {
    return ListFiles(Program::DatDir, pattern);
  } catch (const IOError&) {
    return {};
  }
}

void CheckDatFilename(TextView name) {
  if (name.empty()) ThrowCodeVE(u"ファイル名が指定されていません");
  if (HasForbiddenCharacter(name)) ThrowCodeVE(u"ファイル名に不正な文字が含まれています");
}

template <typename Body>
void SaveDatFile(VyrSaveFileType type, TextView name, const GameBase& game, TextView comment, Body write_body) {
  CreateDatFolder();
  CheckDatFilename(name);
  SaveBinary(PathOf(type, name), type, game, comment, write_body);
}

// False for a file that is missing, is not binary or is not for this game.
template <typename Body>
bool LoadDatFile(VyrSaveFileType type, TextView name, const GameBase& game, Body read_body) {
  const Text path = PathOf(type, name);
  // A text file is no data file, and is not read whole to find that out.
  if (!FileExists(path) || !VyrBinaryDataReader::HasMagic(ReadFile(path, kUsualHeaderSize).value_or(""))) return false;
  OpenSave file(path);
  if (!file.binary || file.ReadHeader(type, game).State != VyrDataState::OK) return false;
  read_body(*file.binary);
  return true;
}

}  // namespace

int VariableEvaluator::ToSlot(Int number, TextView name) {
  if (number < 0) ThrowCodeVE(name, u"の引数に負の値(", number, u")が指定されました");
  if (number > kMaxInt32) ThrowCodeVE(name, u"の引数(", number, u")が大きすぎます");
  return Low32(number);
}

VyrDataResult VariableEvaluator::CheckData(int index, VyrSaveFileType type) const {
  return CheckDataByFilename(PathOf(type, index), type, gamebase_);
}

VyrDataResult VariableEvaluator::CheckData(TextView name, VyrSaveFileType type) const {
  return CheckDataByFilename(PathOf(type, name), type, gamebase_);
}

std::vector<Text> VariableEvaluator::GetDatFiles(bool charadat, TextView pattern) const {
  std::vector<Text> names;
  const TextView prefix = DatPrefix(charadat ? CharVar : Var);
  for (const Text& file : ListDatFolder(Concat(prefix, pattern, kDatExtension))) {
    const size_t length = file.size() - prefix.size() - kDatExtension.size();
    if (length > 0) names.push_back(file.substr(prefix.size(), length));
  }
  return names;
}

bool VariableEvaluator::SaveTo(int index, TextView comment) {
  try {
    if (Config::SystemSaveInBinary) {
      std::vector<CharacterData*> characters;
      for (const auto& character : var_data_->CharacterList()) characters.push_back(character.get());
      SaveBinary(PathOf(Normal, index), Normal, gamebase_, comment, [&](VyrBinaryDataWriter& writer) {
        BinaryLayout::WriteCharacters(writer, *var_data_, characters);
        BinaryLayout::WriteVariables(writer, *var_data_, false);
      });
    } else {
      SaveText(PathOf(Normal, index), gamebase_, [&](VyrDataWriter& writer) {
        writer.Write(comment);
        TextLayout::WriteSlot(writer, *var_data_);
      });
    }
    return true;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const NoRoomCodeVE&) {
    throw;
  } catch (const std::exception& error) {
    // A file that cannot be written, or a state that the format cannot spell, fails the save and leaves the old file;
    // only memory that runs out is the script's error, as everywhere.
    Logger::Error(Describe(error));
    return false;
  }
}

bool VariableEvaluator::LoadFrom(int index) {
  const Text path = PathOf(Normal, index);
  if (!FileExists(path)) throw ExeVE(u"存在しないパスを呼び出した");
  OpenSave file(path);
  VyrDataResult header = file.ReadHeader(Normal, gamebase_);
  if (header.State != VyrDataState::OK) throw FileVE(header.DataMes);

  var_data_->SetDefaultValue();
  var_data_->SetDefaultLocalValue();
  var_data_->LastLoadVersion = file.version;
  var_data_->LastLoadText = std::move(header.DataMes);
  if (file.binary) {
    const int count = Low32(file.ReadInt64());
    var_data_->CharacterList().clear();
    BinaryLayout::ReadCharacters(*file.binary, *var_data_, count, var_data_->CharacterList());
    BinaryLayout::ReadVariables(*file.binary);
  } else {
    TextLayout::ReadSlot(file.text, *var_data_);
  }
  var_data_->LastLoadNo = index;
  return true;
}

void VariableEvaluator::DelData(int index) {
  const Text path = PathOf(Normal, index);
  if (!FileExists(path)) return;
  if (IsReadOnly(path)) ThrowCodeVE(u"指定されたファイル\"", path, u"\"は読み込み専用のため削除できません");
  RemoveFile(path);
}

bool VariableEvaluator::SaveGlobal() {
  const Text path = PathOf(Global, 0);
  try {
    if (Config::SystemSaveInBinary) {
      SaveBinary(path, Global, gamebase_, u"",
                 [&](VyrBinaryDataWriter& writer) { BinaryLayout::WriteVariables(writer, *var_data_, true); });
    } else {
      SaveText(path, gamebase_, [&](VyrDataWriter& writer) { TextLayout::WriteGlobal(writer, *var_data_); });
    }
    return true;
  } catch (const VokunaException&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    ThrowCodeVE(u"グローバルデータの保存中にエラーが発生しました");
  }
}

bool VariableEvaluator::LoadGlobal() {
  try {
    OpenSave file(PathOf(Global, 0));
    if (file.ReadIdentity(Global, gamebase_).State != VyrDataState::OK) return false;
    if (file.binary) {
      // Only the binary file has a comment, and that is empty.
      file.binary->ReadString();
      BinaryLayout::ReadVariables(*file.binary);
    } else {
      TextLayout::ReadGlobal(file.text, *var_data_);
    }
    return true;
  } catch (const IOError&) {
    // A global file that is missing or damaged loads nothing; what else fails, such as memory, is the script's.
    return false;
  } catch (const FileVE&) {
    return false;
  }
}

void VariableEvaluator::SaveChara(TextView name, TextView comment, std::span<const int> positions) {
  std::vector<CharacterData*> characters;
  for (const int position : positions) characters.push_back(var_data_->CharacterList().at(position).get());
  SaveDatFile(CharVar, name, gamebase_, comment,
              [&](VyrBinaryDataWriter& writer) { BinaryLayout::WriteCharacters(writer, *var_data_, characters); });
}

void VariableEvaluator::LoadChara(TextView name) {
  SetRESULT(0);
  SetRESULT(LoadDatFile(CharVar, name, gamebase_, [&](VyrBinaryDataReader& reader) {
    const Int count = reader.ReadInt64();
    CharacterList loaded;
    BinaryLayout::ReadCharacters(reader, *var_data_, count, loaded);
    std::move(loaded.begin(), loaded.end(), std::back_inserter(var_data_->CharacterList()));
  }));
}

void VariableEvaluator::SaveVariable(TextView name, TextView comment, std::span<VariableToken* const> variables) {
  SaveDatFile(Var, name, gamebase_, comment, [&](VyrBinaryDataWriter& writer) {
    for (VariableToken* variable : variables) writer.WriteWithKey(SavedVariable(*variable));
  });
}

void VariableEvaluator::LoadVariable(TextView name) {
  SetRESULT(0);
  SetRESULT(LoadDatFile(Var, name, gamebase_, BinaryLayout::ReadVariables));
}

}  // namespace vokuna
