// GOldVersion: the one-time copy of the career record of the previous
// version (master file "0/0" of the data root, code page 1252, user text not
// yet escaped) into the current career master file. The setting
// fCareerInfoUpgraded remembers that it was done.
#pragma once

#include "isis/record.h"

namespace vb::career::GOldVersion {

// The record of the previous version in the current form: each value
// converted from code page 1252 to UTF-8, "\[" and "\]" turned into "(" and
// ")", and the user text escaped (angle brackets excepted, which the
// previous version stored as they are).
isis::Record ConvertOldRecord(const isis::Record& old);

}  // namespace vb::career::GOldVersion
