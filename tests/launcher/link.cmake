# The launcher's code, linked whole so the literal check sees all of it.
set(test_link "$<LINK_LIBRARY:WHOLE_ARCHIVE,kestrune_lib>")
