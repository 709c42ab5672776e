// The stb implementations the GL renderer calls. Desktop builds link
// Debian's prebuilt libstb instead; it is host code, so web builds compile
// their own here, with the decoders of the formats textures come in
// (platform/render/Texture.cpp) and no others.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
