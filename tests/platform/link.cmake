# The literal check must see every literal of the client, so the client
# library is linked whole.
set(test_link "$<LINK_LIBRARY:WHOLE_ARCHIVE,tovi_client>")
