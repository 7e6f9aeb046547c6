// The painters behind each look kind; painter.cpp dispatches to them by kind.
#pragma once

#include "art/figure_table.h"
#include "art/look.h"
#include "engine/image.h"
#include "engine/sprite_table.h"

namespace qv::art {

// Each paints frame `frame` (0 <= frame < sprite.frames) at the manifest's size.
// pose, face: dressed in the figure the look names
Image paint_pose(const SpriteInfo& s, const Look& look, int frame, const FigureTable& figures);
Image paint_face(const SpriteInfo& s, const Look& look, int frame, const FigureTable& figures);
Image paint_teleport(const SpriteInfo& s, const Look& look, int frame);     // teleport
Image paint_placeholder(const SpriteInfo& s, const Look& look, int frame);  // placeholder
Image paint_blast(const SpriteInfo& s, const Look& look, int frame);        // blast, blast2
Image paint_aura(const SpriteInfo& s, const Look& look, int frame);         // aura, seedaura
Image paint_beam(const SpriteInfo& s, const Look& look, int frame);         // beam
Image paint_shot(const SpriteInfo& s, const Look& look, int frame);         // shot
Image paint_lightning(const SpriteInfo& s, const Look& look, int frame);    // rayos
Image paint_lightwall(const SpriteInfo& s, const Look& look, int frame);    // lightwall
Image paint_glow(const SpriteInfo& s, const Look& look, int frame);         // glow
Image paint_effect(const SpriteInfo& s, const Look& look, int frame);       // effect
Image paint_dust(const SpriteInfo& s, const Look& look, int frame);         // dust
Image paint_keys(const SpriteInfo& s, const Look& look, int frame);         // keys
Image paint_banner(const SpriteInfo& s, const Look& look, int frame);       // banner
Image paint_hud(const SpriteInfo& s, const Look& look, int frame);          // hud
Image paint_button(const SpriteInfo& s, const Look& look, int frame);       // button
Image paint_seed(const SpriteInfo& s, const Look& look, int frame);         // seed
Image paint_scenery(const SpriteInfo& s, const Look& look, int frame);      // bk
Image paint_floor(const SpriteInfo& s, const Look& look, int frame);        // floor

// Scenery at any size, for backgrounds and the map thumbnails: `scale` shrinks the
// theme's features (1 in a map room).
Image paint_scenery_layer(std::string_view theme, std::string_view layer, int w, int h,
                          float scale);

}  // namespace qv::art
