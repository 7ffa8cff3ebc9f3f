/*
 * Fills two lookups in Utils that lead from a digest or a Chinese caption to the caption in the
 * UTF-8 table. Entries are paired by position alone.
 */
#include "frontend/headless/config_maps.h"

#include <vector>

#include "app/config_keys.h"
#include "frontend/headless/qt_values.h"
#include "platform/encoding.h"
#include "platform/text.h"

namespace vokuna {
namespace {

std::vector<Text> NonBlankLines(BytesView table) {
  const Text text = DecodeText(table);
  std::vector<Text> lines;
  for (const TextView line : SplitLines(text)) {
    // Trim only decides whether a line counts; the line is stored with its outer spaces. It is
    // copied because the views point into the local text.
    if (!Trim(line).empty()) lines.emplace_back(line);
  }
  return lines;
}

}  // namespace

void LoadConfigMaps() {
  const auto shift_jis = LoadResource("Text/vokuna_config_shiftjis");
  const auto japanese = LoadResource("Text/vokuna_config_utf8");
  const auto chinese = LoadResource("Text/vokuna_config_utf8_zhcn");
  if (!shift_jis || !japanese || !chinese) return;

  const std::vector<Text> digests = GenericUtils::CalcMd5List(*shift_jis);
  const std::vector<Text> captions = NonBlankLines(*japanese);
  const std::vector<Text> chinese_captions = NonBlankLines(*chinese);
  // Checked before the maps are cleared, so a mismatch leaves the old entries, and one index fits
  // all three lists.
  if (digests.size() != chinese_captions.size() || digests.size() != captions.size()) return;

  Utils::shiftjis_to_utf8.clear();
  Utils::utf8zhcn_to_utf8.clear();
  for (size_t i = 0; i < captions.size(); ++i) {
    Utils::shiftjis_to_utf8[digests[i]] = captions[i];
    Utils::utf8zhcn_to_utf8[chinese_captions[i]] = captions[i];
  }
}

}  // namespace vokuna
