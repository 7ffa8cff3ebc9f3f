#pragma once

namespace vokuna {

// The direction of ARRAYSORT and SORTCHARA. UNDEF sorts as ASCENDING does.
enum class SortOrder { UNDEF, ASCENDING, DESENDING };

}  // namespace vokuna
