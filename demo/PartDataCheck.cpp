/*
 * Gathers missing items into one comma-separated line and prints it to stderr at most once, naming
 * the part when DemoParts knows its id.
 */
#include "demo/PartDataCheck.h"

#include "demo/DemoParts.h"

#include <cstdio>

void PartDataCheck::missing(const std::string& what) {
    if (!items_.empty())
        items_ += ", ";
    items_ += what;
}

void PartDataCheck::report() {
    if (items_.empty() || reported_)
        return;
    reported_ = true;
    const DemoPart* part = DemoParts::find(activityId_);
    std::fprintf(stderr, "flutterine: %s is missing: %s\n", part ? part->reportName : "a part",
                 items_.c_str());
}
