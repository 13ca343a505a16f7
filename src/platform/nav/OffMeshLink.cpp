// The link component is plain data; the mesh build reads it (NavGeometry.cpp, NavBuild.cpp).
#include "platform/nav/OffMeshLink.h"
