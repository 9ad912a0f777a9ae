// Storage of the frame's active draw lists.
#include "shell/frame_lists.h"

ObjectList firstPassObjects, worldObjects, postPassObjects;
