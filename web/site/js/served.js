// Opened from a file (file://), the browser runs none of the page's modules: this plain script
// says what to do instead of leaving "Loading the calculator…" up for good.
if (window.location.protocol === 'file:') {
  const note = document.getElementById('loading');
  if (note) {
    note.textContent = 'The calculator cannot start from a file opened in the browser: browsers run its '
      + 'scripts only from a web server. Put this folder on a web host, or run ./build.sh web in the '
      + 'Quendril sources and open the address it prints.';
  }
}
