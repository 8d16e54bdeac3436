/*
 * Builds a one-line status text from the flags and count the adapter has recorded.
 */
#include "platform/KVMediationAdapter.h"

std::string KVMediationAdapter::Describe() const {
    return std::string(Name()) + (initialised ? "" : " (not initialised)") + " personalised " +
           (personalised ? "yes" : "no") + ", child-directed " + (childDirected ? "yes" : "no") + ", consent updates " +
           std::to_string(consentUpdates);
}
