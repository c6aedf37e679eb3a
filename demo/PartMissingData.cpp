/*
 * Joins missing items with commas into one line named by the part's report name, or by "part" and
 * its id when the part is unknown. Each call to report prints it again.
 */
#include "demo/PartMissingData.h"

#include "demo/DemoParts.h"

#include <cstdio>

void PartMissingData::add(const std::string& what) {
    if (!items_.empty())
        items_ += ", ";
    items_ += what;
}

std::string PartMissingData::line() const {
    const DemoPart* part = DemoParts::find(activityId_);
    std::string text = part ? part->reportName : "part " + std::to_string(activityId_);
    return text + ": missing " + items_;
}

void PartMissingData::report() const {
    if (!items_.empty())
        std::fprintf(stderr, "flutterine: %s\n", line().c_str());
}
