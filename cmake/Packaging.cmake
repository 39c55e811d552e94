# A Debian package of the installed game. scripts/package makes it from the `package` preset: a
# build of the game alone, with Debian's build flags, installed under /usr with the program in
# /usr/games.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnivel)
set(CPACK_PACKAGE_VENDOR "The Tarnivel developers")
set(CPACK_PACKAGE_CONTACT "${TARNIVEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game of Swords and Shields on a square board")
# Debian puts the summary first; this is the long description that follows it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Two to four seats, each played by a person or by the computer, place\n\
square tiles whose sides show Swords, Shields or nothing. Every placed\n\
tile fights its four neighbours; when the board or the racks are\n\
exhausted, each seat scores for the open sides of its surviving tiles.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# xz, as Debian's own packages are compressed.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; Qt's platform plugins, the font and
# Qt's own catalogues (the words of the standard buttons, Yes and No, in the player's language)
# are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, qt6-translations-l10n")
# Only the game's own files go into the package: tests and tools install nothing.
set(CPACK_STRIP_FILES ON)
# The folders the package makes are root's, readable by all, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
