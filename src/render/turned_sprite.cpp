// The one call of the library's rotate_sprite. The inline function shifts
// the sprite's position left by 16; a sprite left of or above the canvas has
// a negative one, which GCC defines and UBSan still reports, so the
// sanitized build leaves that one check out for this file alone.
#include "render/turned_sprite.h"

void draw_turned_sprite(BITMAP *canvas, BITMAP *sprite, int x, int y, fixed angle) {
    rotate_sprite(canvas, sprite, x, y, angle);
}
