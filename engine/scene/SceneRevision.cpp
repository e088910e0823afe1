/*
 * Holds the storage of the one change count shared by the program.
 */
#include "engine/scene/SceneRevision.h"

namespace engine {

std::uint64_t SceneRevision::s_count = 0;

} // namespace engine
