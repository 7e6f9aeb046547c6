// A prompt drawn over the game: caption, typed text, Enter/Escape/Backspace; no SDL inside.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/renderer.h"

namespace qv {

// The look of an overlay; fonts are the game's font numbers.
struct PromptStyle {
  FontId font = 0;
  Colour dim = kBlack;  // drawn over the whole display
  double dim_alpha = 0.6;
  Colour box = 0x302020;  // 0xBBGGRR
  Colour border = kWhite;
  Colour text = kWhite;
  Colour field = kBlack;
  double max_box_width = 640;  // display px
  double padding = 16;         // display px
  // Displays larger than this, in both directions, draw the overlay larger in proportion.
  double reference_w = 1280, reference_h = 720;  // display px
};

class PromptOverlay {
 public:
  enum class Kind { Message, Number, Text };
  static constexpr std::size_t kMaxTextBytes = 1024;

  // Opens the overlay; the typed text starts as `def` (empty for a message box). A masked
  // overlay draws one '*' per typed character, never the text itself (access codes).
  void open(Kind kind, std::string caption, std::string def = {}, bool masked = false);
  bool masked() const { return masked_; }
  bool is_open() const { return open_; }
  Kind kind() const { return kind_; }
  const std::string& caption() const { return caption_; }
  const std::string& text() const { return text_; }  // typed so far, or the final text

  // Typed text (UTF-8, e.g. from the window's text-input events). Control characters and
  // invalid UTF-8 are dropped; a number prompt takes digits, '-', '+', '.' and 'e' only; the text
  // stops growing at kMaxTextBytes.
  void type(std::string_view utf8);
  // Replaces the typed text, filtered as type() filters it (an answer from a script).
  void set_text(std::string_view utf8);
  // key::kBackspace removes the last character, key::kEnter confirms, key::kEscape cancels
  // (both close a message box); other keys do nothing.
  void key(int code);
  void cancel();
  // A release of a finger or the mouse at a display point: on the OK button as Enter, on the
  // Cancel button as Escape, elsewhere nothing. The buttons are where the last draw put them.
  void tap(double x, double y);

  // Once closed: true when confirmed with Enter.
  bool confirmed() const { return confirmed_; }

  // Draws the overlay in display px (call after the frame's screen-space drawing): the display
  // dimmed, a centred box with the wrapped caption, the text field with a caret, and the keys
  // as buttons (OK, and Cancel beside it for a prompt).
  void draw(Renderer& r, int display_w, int display_h) const;

  PromptStyle style;

 private:
  struct Area {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // display px, half-open
    bool contains(double x, double y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
  };
  Kind kind_ = Kind::Message;
  std::string caption_, text_;
  bool open_ = false, confirmed_ = false, masked_ = false;
  mutable Area ok_, cancel_;  // the buttons as last drawn
};

// Splits `text` into lines no wider than `width` px at spaces ("#" also breaks a line); a word
// wider than a line is cut between characters.
std::vector<std::string> wrap_text(Renderer& r, std::string_view text, FontId font, double width);

}  // namespace qv
