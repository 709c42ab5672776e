// The stb implementations the GL renderer calls. Desktop builds link
// Debian's prebuilt libstb instead; it is host code, so web builds compile
// their own here.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
