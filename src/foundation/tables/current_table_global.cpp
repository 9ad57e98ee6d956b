/*
 * Serves the global table through a replaceable function that is asked again at every call, so a
 * table changed behind it shows up at the next read.
 */
#include "foundation/tables/current_table_global.h"

#include "platform/engine/run_static.h"

namespace {
engine::RunStatic<std::function<const TableGlobal*()>>& Source() {
  static engine::RunStatic<std::function<const TableGlobal*()>> source{
      [] { return std::function<const TableGlobal*()>(); }};
  return source;
}
}  // namespace

const TableGlobal& CurrentTableGlobal() {
  // Being static, the fallback outlives the call and can be returned by reference.
  static const TableGlobal defaults;
  const auto& source = Source().get();
  if (source)
    if (const TableGlobal* table = source()) return *table;
  return defaults;
}

void SetTableGlobalSource(std::function<const TableGlobal*()> source) { Source().get() = std::move(source); }
