#pragma once

#include "Records/AstroImportPlan.h"

#include <memory>
#include <string>

namespace tallisk {

// A chosen keyword-tool export, read and surveyed, waiting for the user to import it or not.
struct AstroPreview {
    std::string file; // the file's name, without its folder
    // The file's rows as read, imported again on confirmation; shared, never changed.
    std::shared_ptr<const AstroImport::Export> contents;
    AstroImport::Plan plan;
    bool operator==(const AstroPreview&) const = default;
};

} // namespace tallisk
