/*
 * Resolves a template path while the request is being constructed.
 */
#include "core/loader/TemplateRequest.h"

#include "engine/template/TemplateRegistry.h"

namespace baize::core {

// path_ is declared before asset_, so Find already sees the moved-in string.
TemplateRequest::TemplateRequest(const engine::TemplateRegistry& registry, std::string path)
    : path_(std::move(path)), asset_(registry.Find(path_)) {
    MarkDone();
}

}  // namespace baize::core
