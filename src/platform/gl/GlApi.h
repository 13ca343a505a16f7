#pragma once
// The OpenGL 3.3 core API, for the .cpp files of this module only: no public header of the
// runtime names a GL type (they pass texture and framebuffer names as unsigned).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
