/*
 * Keeps the menu music running between rooms and draws the room title from a text looked up at
 * room start.
 */
#include "frontend/menu_objects.h"

#include "core/globals.h"
#include "core/screen_size.h"
#include "core/text_table.h"
#include "engine/var_visitor.h"
#include "frontend/menu_text.h"
#include "qv_sound_ids.h"

namespace qv {

void MenuConfig::on_create() {
  Audio& audio = world().audio();
  if (!audio.is_sound_playing(snd::sn_music_menu1)) {
    // Other sounds are cut only when the menu music has to start, so moving between menu rooms
    // interrupts nothing.
    audio.stop_all();
    SoundHandle music = audio.play(snd::sn_music_menu1, 1000, true);
    audio.set_gain(music, g().musica, 0);
  }
  scr_screen_size_char_sel(world());
}

void RoomTitle::on_room_start() {
  if (!title.empty()) txt = texts().get(title, g().lang);
}

void RoomTitle::on_draw() {
  draw_title_line(world(), self().y, txt);
}

void RoomTitle::visit_vars(VarVisitor& v) {
  v("title", title);
  v("txt", txt);
}

}  // namespace qv
