/*
 * Points both text references of a cloned notice at the clone's own objects through the map.
 */
#include "table/notices/TwoFieldTextView.h"

#include "engine/template/ReferenceMap.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::table {

void TwoFieldTextView::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(MainText);
    map.Remap(SubText);
}

}  // namespace baize::table
