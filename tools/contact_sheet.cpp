// Lays screenshots out on one picture, row after row, each shrunk to a common cell: the contact
// sheet of scripts/screens. A picture that cannot be read leaves its cell grey.
//   contact_sheet OUT.png COLUMNS CELL_WIDTH IN.png...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Pixels between cells and along all four edges of the sheet.
constexpr int kGap = 6;

int Fail(const std::string& what) {
  std::fprintf(stderr, "contact_sheet: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Fail("usage: contact_sheet OUT.png COLUMNS CELL_WIDTH IN.png...");
  const int columns = std::atoi(argv[2]), cellWidth = std::atoi(argv[3]);
  // Text that is not a number comes out of atoi as 0 and is refused here, before columns is used
  // as a divisor.
  if (columns < 1 || cellWidth < 16 || cellWidth > 4096) return Fail("COLUMNS must be positive, CELL_WIDTH 16 to 4096");
  // Rounds up so that a partly filled last row gets its space: 7 pictures in 3 columns make (7 +
  // 2) / 3 = 3 rows.
  const int count = argc - 4, rows = (count + columns - 1) / columns;
  const int cellHeight = cellWidth * 16 / 9;  // the game's portrait screen
  if (IMG_Init(IMG_INIT_PNG) == 0) return Fail(IMG_GetError());
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kGap + columns * (cellWidth + kGap),
                                                      kGap + rows * (cellHeight + kGap), 32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return Fail(SDL_GetError());
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 20, 20, 24, 255));
  int missing = 0;
  for (int i = 0; i < count; ++i) {
    // With 3 columns of 180-pixel cells, 320 high, picture index 4 goes to column 1, row 1, at x =
    // 6 + 186 = 192 and y = 6 + 326 = 332.
    SDL_Rect cell{kGap + (i % columns) * (cellWidth + kGap), kGap + (i / columns) * (cellHeight + kGap), cellWidth,
                  cellHeight};
    SDL_Surface* shot = IMG_Load(argv[4 + i]);
    if (!shot) {
      ++missing;
      SDL_FillRect(sheet, &cell, SDL_MapRGBA(sheet->format, 90, 90, 90, 255));
      continue;
    }
    SDL_Surface* converted = SDL_ConvertSurface(shot, sheet->format, 0);
    SDL_FreeSurface(shot);
    if (converted) {
      // Copies pixels as they are, alpha included, instead of blending transparent parts with the
      // dark background. The scaling fills the whole cell, so a picture of another shape is
      // stretched.
      SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(converted, nullptr, sheet, &cell);
      SDL_FreeSurface(converted);
    }
  }
  const int saved = IMG_SavePNG(sheet, argv[1]);
  SDL_FreeSurface(sheet);
  IMG_Quit();
  if (saved != 0) return Fail(std::string("cannot write ") + argv[1] + ": " + IMG_GetError());
  // Unreadable pictures are only reported; the exit status stays 0 because the sheet was written.
  if (missing) std::fprintf(stderr, "contact_sheet: %d picture(s) could not be read\n", missing);
  return 0;
}
