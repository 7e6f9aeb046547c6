/*
 * Opens, writes and closes one file, carrying the first error to the end so that cleanup and the
 * returned text agree on it.
 */
#include "engine/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/ini/ini_files.h"

namespace qv {

std::string write_output_file(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno_text(errno);
  struct stat st {};
  // Keeps the unlink below away from devices and pipes.
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  int err = write_whole(fd, bytes) ? 0 : errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) return {};
  if (regular) ::unlink(path.c_str());
  return errno_text(err);
}

}  // namespace qv
