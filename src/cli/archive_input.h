#pragma once

// The files of an archive run: collected by the core, which the desktop program's station
// history shares.
#include "core/decoding/bulletin_files.h"

namespace brisowell::cli {
using brisowell::BulletinInput;
using brisowell::CollectBulletinFiles;
using brisowell::CollectedInputs;
using brisowell::InputFault;
using brisowell::ParseStationNumber;
using brisowell::ValuesFileTime;
} // namespace brisowell::cli
