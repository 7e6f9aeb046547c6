// The save-file store: one INI file open at a time, numbers and texts with defaults, atomic save.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qv {

// Folder of the save file: `flag_value` if not empty, else $XDG_DATA_HOME/quarvex (when set and
// absolute), else $HOME/.local/share/quarvex; created when missing. Empty string when it cannot
// be made.
std::string resolve_save_dir(const std::string& flag_value);

// Section and key names are kept as written (case-sensitive). A read never creates a section or
// a key; a write creates both. Nothing reaches the disk before close().
class IniStore {  // one file open at a time
 public:
  IniStore();
  ~IniStore();  // an open store is closed (and saved when written)
  IniStore(const IniStore&) = delete;
  IniStore& operator=(const IniStore&) = delete;

  // Reads `path` if present; a missing file is an empty store. Temporary files left by a save
  // that was cut short are removed first. The file is read leniently: a line that cannot be
  // read is skipped with a log line and every valid key is kept; whenever anything was skipped
  // (or a key given twice loses a value) a copy of the file's bytes is kept aside
  // (<path>.bad, then numbered) and the cleaned file is written at close. A file with no usable
  // key, or larger than kIniMaxBytes, is moved aside whole and defaults follow.
  // A file that exists but cannot be opened or read, or is read-only, is left alone: reads give
  // defaults (or what a read-only file holds), writes are dropped with one log line.
  // True when this access can save; false when a file is already open or the file is left alone.
  bool open(const std::string& path);

  // The number stored under section/key, or `def` when absent or not a finite number.
  double read_real(std::string_view section, std::string_view key, double def) const;
  // A whole number from section/key: the stored number rounded down and brought into lo..hi
  // (a hand-edited or damaged file cannot give a negative amount or one past what the game
  // handles), with a log line when it had to change; `def` when absent or not a finite number.
  double read_whole(std::string_view section, std::string_view key, double def, double lo,
                    double hi) const;
  // The text stored under section/key, or `def` when absent.
  std::string read_string(std::string_view section, std::string_view key,
                          std::string_view def) const;

  // Whole numbers are written without decimals ("1053"), others in the shortest form that reads
  // back equal ("2.5"). A non-finite value is refused with a log line.
  void write_real(std::string_view section, std::string_view key, double value);
  // Line breaks and NUL bytes are removed (they could inject keys); leading and trailing spaces
  // are not kept, as the INI format trims them.
  void write_string(std::string_view section, std::string_view key, std::string_view value);

  // Closes the file. When anything was written, saves atomically first: temporary file in the
  // same folder, flush, fsync, rename over the old file, fsync the folder. The bytes are first
  // checked to load back to exactly the store's keys; bytes the loader would refuse or read
  // otherwise never replace the file. True = ok (a failed save leaves the old file whole and
  // logs why; a closed store or one left alone gives false when it had writes to save).
  bool close();
  bool is_open() const { return open_; }
  const std::string& path() const { return path_; }

 private:
  struct Data;
  std::unique_ptr<Data> data_;
  std::string path_;
  bool open_ = false;
  bool dirty_ = false;
  std::string left_alone_;  // why this access changes nothing on disk; "" when it may save
  bool write_dropped_ = false;

  bool load(const std::string& text);
  bool save();
  void set_aside(const std::string& why);
};

// Text form of a number as the store writes it; exposed for tests and tools.
std::string format_ini_number(double value);

}  // namespace qv
