// The header-only libraries' code: font rasterising and PNG writing, the same
// in both hosts' builds so that their pixels and files agree.
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"
